"""Job and deployment status waits, and the reads they poll."""

import json
import logging
import re

import pytest
from werkzeug import Response

from sdk import hly_api
from sdk.exceptions import DeploymentInactiveError, JobInactiveError, JobRunnerError

JOB_STATUS = "/jobrunner/rest/v1/job/j1/currentStatus"
DEPLOYMENT = "/provisioning/rest/v1/deployment/d1"


def answer_in_turn(helmary, path, documents):
    """Answers `path` with each document in turn, the last one from then on."""
    remaining = list(documents)

    def handler(request):
        document = remaining.pop(0) if len(remaining) > 1 else remaining[0]
        return Response(json.dumps(document), content_type="application/json")

    helmary.expect_request(path).respond_with_handler(handler)


def job_statuses(helmary, *statuses):
    answer_in_turn(helmary, JOB_STATUS, [{"status": status, "jobId": "j1"} for status in statuses])


def deployment_statuses(helmary, *statuses):
    answer_in_turn(helmary, DEPLOYMENT,
                   [{"currentDeploymentStatus": {"status": status}} for status in statuses])


def hly_lines(caplog):
    return [record.getMessage() for record in caplog.records if record.name == "sdk.hly_api"]


@pytest.fixture
def debug_log(caplog):
    caplog.set_level(logging.DEBUG, logger="sdk.hly_api")
    return caplog


def test_reads_return_commands(helmary, client):
    job_statuses(helmary, "ACTIVE")
    deployment_statuses(helmary, "ACTIVE")
    status = client.get_current_job_status("j1")
    deployment = client.get_deployment(deployment_id="d1")
    assert type(status) is hly_api.Command and status.api_client is client
    assert status.response.json()["status"] == "ACTIVE"
    assert type(deployment) is hly_api.Command
    assert [entry[0].path for entry in helmary.log] == [JOB_STATUS, DEPLOYMENT]


def test_reads_encode_the_id_as_one_path_segment(helmary, client):
    helmary.expect_request(re.compile(".*/currentStatus")).respond_with_json({})
    client.get_current_job_status("a/b?c")
    assert helmary.log[0][0].environ["REQUEST_URI"] == "/jobrunner/rest/v1/job/a%2Fb%3Fc/currentStatus"
    with pytest.raises(ValueError):
        client.get_deployment("..")


def test_job_already_in_status(helmary, client, fake_clock, debug_log):
    job_statuses(helmary, "ACTIVE")
    assert client.wait_for_job_status("j1", "ACTIVE") is None
    assert len(helmary.log) == 1
    assert hly_lines(debug_log) == ["Job j1 waiting for status ACTIVE ...",
                                    "Status of job (id: j1) is ACTIVE ...",
                                    "Job reached desired status after 0.0 s."]


def test_job_reaches_status_after_polls(helmary, client, fake_clock, debug_log):
    job_statuses(helmary, "INACTIVE", "STARTING", "ACTIVE")
    client.wait_for_job_status(job_id="j1", status="ACTIVE", timeout_sec=30)
    assert len(helmary.log) == 3
    assert fake_clock.sleeps == [1, 1]
    assert hly_lines(debug_log)[-1] == "Job reached desired status after 2.0 s."


@pytest.mark.parametrize("wanted", ["ACTIVE", "INACTIVE_ERROR"])
def test_job_falling_into_inactive_error_raises(helmary, client, fake_clock, debug_log, wanted):
    job_statuses(helmary, "STARTING", "INACTIVE_ERROR")
    with pytest.raises(JobInactiveError, match="^Job status changed to INACTIVE_ERROR$"):
        client.wait_for_job_status("j1", wanted)
    assert len(helmary.log) == 2
    assert hly_lines(debug_log)[-1] == "Status of job (id: j1) is INACTIVE_ERROR ..."


def test_job_status_compares_exactly(helmary, client, fake_clock):
    job_statuses(helmary, "ACTIVE")
    with pytest.raises(Exception) as raised:
        client.wait_for_job_status("j1", "active", timeout_sec=10)
    assert type(raised.value) is Exception
    assert str(raised.value) == "Timed out after 10 seconds while waiting for status."
    assert len(helmary.log) == 11


def test_a_failing_poll_ends_the_wait(helmary, client, fake_clock):
    helmary.expect_request(JOB_STATUS).respond_with_json(
        {"ISSUES": [{"code": "JOBRUNNER_404", "message": "gone"}]}, status=404)
    with pytest.raises(JobRunnerError) as raised:
        client.wait_for_job_status("j1", "ACTIVE")
    assert (raised.value.code, raised.value.message) == ("JOBRUNNER_404", "gone")
    assert len(helmary.log) == 1


def test_deployment_reaches_one_of_the_statuses(helmary, client, fake_clock, debug_log):
    deployment_statuses(helmary, "DEACTIVATING", "INACTIVE")
    client.wait_for_deployment_statuses("d1", ["INACTIVE", "ACTIVE"])
    assert len(helmary.log) == 2
    assert hly_lines(debug_log) == [
        "Deployment d1 waiting for status ['INACTIVE', 'ACTIVE'] ...",
        "Status of deployment (id: d1) is DEACTIVATING ...",
        "Status of deployment (id: d1) is INACTIVE ...",
        "Deployment reached desired status after 1.0 s."]


@pytest.mark.parametrize("through_command", [False, True], ids=["client", "command"])
def test_deployment_bare_string_is_one_status(helmary, client, fake_clock, through_command):
    # "INACTIVE" holds "ACTIVE" as a substring; it must still wait for "INACTIVE" itself.
    deployment_statuses(helmary, "ACTIVE", "INACTIVE")
    if through_command:
        helmary.expect_request("/provisioning/rest/v1/deployment/d1/start").respond_with_json(
            {"deploymentId": "d1"})
        response = client._post(app="provisioning", endpoint="/v1/deployment/d1/start")
        hly_api.DeploymentStartStopCommand(client, response).wait_for_deployment_statuses(
            "INACTIVE")
    else:
        client.wait_for_deployment_statuses("d1", "INACTIVE")
    assert [entry[0].path for entry in helmary.log].count(DEPLOYMENT) == 2
    assert fake_clock.sleeps == [1]


def test_deployment_inactive_error(helmary, client, fake_clock):
    deployment_statuses(helmary, "INACTIVE_ERROR")
    with pytest.raises(DeploymentInactiveError,
                       match="^Deployment status changed to INACTIVE_ERROR$"):
        client.wait_for_deployment_statuses("d1", ["ACTIVE", "INACTIVE_ERROR"])


def test_deployment_empty_statuses_time_out(helmary, client, fake_clock):
    deployment_statuses(helmary, "ACTIVE")
    with pytest.raises(Exception, match="^Timed out after 5 seconds while waiting for status.$"):
        client.wait_for_deployment_statuses("d1", [], 5)


def test_waits_hand_their_callbacks_to_wait_for_condition(client, monkeypatch):
    calls = []
    monkeypatch.setattr(hly_api, "wait_for_condition", lambda **kwargs: calls.append(kwargs))
    client.wait_for_job_status("j1", "ACTIVE", 12)
    client.wait_for_deployment_statuses("d1", ["ACTIVE"])
    job, deployment = calls
    assert list(job) == ["condition", "condition_kwargs", "timeout", "failure", "success"]
    assert job["condition_kwargs"] == {"job_id": "j1"} and job["timeout"] == 12
    assert deployment["condition_kwargs"] == {"deployment_id": "d1"}
    assert deployment["timeout"] == 300
    for call, wait in ((job, "wait_for_job_status"), (deployment, "wait_for_deployment_statuses")):
        for name in ("condition", "failure", "success"):
            assert call[name].__qualname__ == "ApiClient.{}.<locals>.{}".format(wait, name)
    assert job["condition"].__code__.co_varnames[:1] == ("job_id",)


def start_answer(helmary, client, document):
    helmary.expect_request("/jobrunner/rest/v1/job/j1/start", method="POST").respond_with_json(
        document)
    return client._post(app="jobrunner", endpoint="/v1/job/j1/start")


def test_job_command_waits_for_its_own_job(helmary, client, fake_clock):
    response = start_answer(helmary, client, {"jobId": "j1", "status": "ACTIVATING"})
    job_statuses(helmary, "ACTIVATING", "ACTIVE")
    command = hly_api.JobStartStopCommand(client, response)
    assert command.wait_for_job_status("ACTIVE") is None
    assert command.wait_for_job_status(status="ACTIVE", timeout_sec=5) is None
    assert [entry[0].path for entry in helmary.log[1:]] == [JOB_STATUS] * 3
    assert command.response is response


def test_job_command_without_job_id_fails_before_polling(helmary, client):
    command = hly_api.JobStartStopCommand(client, start_answer(helmary, client, {"id": "j1"}))
    with pytest.raises(KeyError):
        command.wait_for_job_status("ACTIVE")
    assert len(helmary.log) == 1


def test_deployment_command_hands_its_id_to_the_client(client, monkeypatch, helmary):
    helmary.expect_request("/provisioning/rest/v1/deployment/d1/start").respond_with_json(
        {"deploymentId": "d1"})
    response = client._post(app="provisioning", endpoint="/v1/deployment/d1/start")
    calls = []
    monkeypatch.setattr(hly_api.ApiClient, "wait_for_deployment_statuses",
                        lambda self, *args, **kwargs: calls.append((args, kwargs)))
    hly_api.DeploymentStartStopCommand(client, response).wait_for_deployment_statuses(["ACTIVE"])
    assert calls == [(("d1", ["ACTIVE"], 300), {})]
