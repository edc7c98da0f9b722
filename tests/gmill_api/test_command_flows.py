"""Commands as the endpoint methods hand them out, waited on through to their results."""

import pytest

from sdk import gmill_api, gmill_models


def status(value, **extra):
    return {"pipelineId": "p1", "status": value, **extra}


def test_started_pipeline_runs_counts_records_and_stops(scripted, client, fake_clock):
    scripted.then("/start", status("STARTING"), method="POST")
    scripted.then("/status", status("RUNNING"))
    scripted.then("/metrics", {"counters": {"pipeline.batchOutputRecords.counter": {"count": 4}}})
    scripted.then("/status", status("RUNNING"))
    scripted.then("/metrics", {"counters": {"pipeline.batchOutputRecords.counter": {"count": 12}}})
    scripted.then("/stop", status("STOPPING"), method="POST")
    scripted.then("/status", status("STOPPED"))

    started = client.start_pipeline("p1")
    assert type(started) is gmill_api.StartPipelineCommand
    started.wait_for_status("RUNNING")
    started.wait_for_pipeline_output_records_count(10)
    stopped = client.stop_pipeline("p1")
    stopped.wait_for_stopped()

    assert scripted.all_answered()
    assert stopped.response.json()["status"] == "STOPPED"
    assert fake_clock.sleeps == [1, 1, 1]


def test_started_pipeline_that_fails_raises_its_run_error(scripted, client):
    scripted.then("/start", status("STARTING"), method="POST")
    scripted.then("/status", status("RUN_ERROR", message="Stage failed"))

    started = client.start_pipeline("p1")

    with pytest.raises(gmill_api.RunError) as raised:
        started.wait_for_finished()
    assert raised.value.message == "Stage failed" and raised.value.response["pipelineId"] == "p1"


def test_validation_ends_with_the_preview_data_of_an_invalid_pipeline(scripted, client):
    scripted.then("/validate", {"previewerId": "pv", "status": "CREATED"})
    scripted.then("/preview/pv/status", {"status": "VALIDATING"})
    scripted.then("/preview/pv/status", {"status": "INVALID"})
    scripted.then("/preview/pv", {"issues": {"pipelineIssues": ["no origin"]}})

    command = client.validate_pipeline("p1").wait_for_validate()

    assert scripted.all_answered()
    assert command.response.json() == {"issues": {"pipelineIssues": ["no origin"]}}


def test_preview_is_waited_on_and_read_as_its_model(scripted, client):
    scripted.then("/preview", {"previewerId": "pv", "status": "CREATED"}, method="POST")
    scripted.then("/preview/pv/status", {"status": "RUNNING"})
    scripted.then("/preview/pv/status", {"status": "FINISHED"})
    scripted.then("/preview/pv", {"batchesOutput": [["record"]]})

    preview = client.run_pipeline_preview("p1").wait_for_finished().preview

    assert scripted.all_answered()
    assert isinstance(preview, gmill_models.Preview)
    assert (preview.pipeline_id, preview.previewer_id, preview.preview) == \
        ("p1", "pv", {"batchesOutput": [["record"]]})


def test_snapshot_is_captured_waited_on_and_read_as_its_model(scripted, client):
    scripted.then("/snapshot/snap", {}, method="PUT")
    scripted.then("/snapshot/snap/status", {"inProgress": True})
    scripted.then("/snapshot/snap/status", {"inProgress": False})
    scripted.then("/snapshot/snap/status", {"name": "snap", "inProgress": False})
    scripted.then("/snapshot/snap", {"snapshotBatches": [[{"records": []}]]})

    snapshot = client.capture_snapshot("p1", "snap", "label").wait_for_finished().snapshot

    assert scripted.all_answered()
    assert snapshot.api_client is client
    assert snapshot.snapshot == {"name": "snap", "inProgress": False,
                                 "snapshotBatches": [[{"records": []}]]}
