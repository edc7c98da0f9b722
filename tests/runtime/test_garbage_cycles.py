"""Cycles through the values a native inner function captures are collected."""

import gc
import weakref

from sdk import hly_api


def test_a_client_holding_its_waits_error_is_collected(httpserver, fake_clock):
    httpserver.expect_request("/jobrunner/rest/v1/job/j1/currentStatus").respond_with_json(
        {"status": "STARTING"})
    client = hly_api.ApiClient(httpserver.url_for("/"), "u", "p")
    try:
        client.wait_for_job_status("j1", "ACTIVE", timeout_sec=1)
    except Exception as error:  # noqa: BLE001 - the wait's own timeout error
        # client -> error -> traceback -> frame -> inner function `condition` -> client
        client.error = error
    assert isinstance(client.error, Exception)
    alive = weakref.ref(client)
    del client
    gc.collect()
    assert alive() is None
