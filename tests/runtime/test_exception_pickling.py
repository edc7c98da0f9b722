"""The kit's exceptions survive pickling, so a process pool can hand them back."""

import concurrent.futures
import multiprocessing
import pickle

import pytest
import requests

from sdk import exceptions, gmill_api


def round_trip(error):
    copy = pickle.loads(pickle.dumps(error))
    assert type(copy) is type(error)
    assert (copy.args, str(copy)) == (error.args, str(error))
    return copy


@pytest.mark.parametrize("error", [
    exceptions.JobRunnerError("JOBRUNNER_01", "job is gone"),
    exceptions.ConnectionError("CONNECTION_02", None),
    exceptions.JobInactiveError("Job status changed to INACTIVE_ERROR"),
    exceptions.DeploymentInactiveError("gone"),
    exceptions.InvalidCredentialsError("refused"),
], ids=lambda error: type(error).__name__)
def test_coded_and_message_errors_keep_their_attributes(error):
    assert vars(round_trip(error)) == vars(error)


@pytest.mark.parametrize("name", ["StatusError", "StartError", "RunningError", "RunError",
                                  "ConnectError"])
@pytest.mark.parametrize("document", [{"status": "START_ERROR", "message": "boom"},
                                      {"status": "RUN_ERROR"}], ids=["message", "no-message"])
def test_status_errors_keep_their_document(name, document):
    error = getattr(gmill_api, name)(document)
    copy = round_trip(error)
    assert (copy.response, copy.message) == (error.response, error.message)


@pytest.mark.parametrize("kind, status", [(exceptions.BadRequestError, 400),
                                          (exceptions.InternalServerError, 500)])
def test_http_errors_keep_their_response(httpserver, kind, status):
    httpserver.expect_request("/fail").respond_with_data("no such thing", status=status)
    error = kind(requests.get(httpserver.url_for("/fail")))
    copy = round_trip(error)
    assert (copy.response.status_code, copy.response.text, copy.response.url) == (
        status, "no such thing", httpserver.url_for("/fail"))
    assert copy.request.url == httpserver.url_for("/fail")


def fail_in_worker():
    raise exceptions.JobRunnerError("JOBRUNNER_01", "job is gone")


def test_an_error_raised_in_a_worker_process_reaches_the_pool_caller():
    context = multiprocessing.get_context("spawn")
    with concurrent.futures.ProcessPoolExecutor(1, mp_context=context) as pool:
        with pytest.raises(exceptions.JobRunnerError) as raised:
            pool.submit(fail_in_worker).result(timeout=60)
    assert (raised.value.code, raised.value.message) == ("JOBRUNNER_01", "job is gone")
