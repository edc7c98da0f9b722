"""What every engine command wait shares: the deadline test comes before the first pass."""

import pytest

from sdk import gmill_api

START = {"pipelineId": "p1", "status": "RUNNING"}

# class, extra constructor arguments, the wait, its start line, exception, timeout message
WAITS = [
    (gmill_api.PipelineCommand, (), lambda c, t: c.wait_for_status("RUNNING", timeout_sec=t),
     "Waiting for status RUNNING ...", Exception,
     "Timed out after {} seconds while waiting for status RUNNING."),
    (gmill_api.StartPipelineCommand, (), lambda c, t: c.wait_for_finished(t),
     "Waiting for status FINISHED ...", Exception,
     "Timed out after {} seconds while waiting for status FINISHED."),
    (gmill_api.StopPipelineCommand, (), lambda c, t: c.wait_for_stopped(timeout_sec=t),
     "Waiting for status STOPPED ...", Exception,
     "Timed out after {} seconds while waiting for status STOPPED."),
    (gmill_api.StartPipelineCommand, (), lambda c, t: c.wait_for_pipeline_error_records_count(1, t),
     "Waiting for counters metric pipeline.batchErrorRecords.counter to reach at least 1...",
     TimeoutError, "Did not reached metric pipeline.batchErrorRecords.counter of value 1"),
    (gmill_api.StartPipelineCommand, (), lambda c, t: c.wait_for_counters_metric("m", 2, t),
     "Waiting for counters metric m to reach at least 2...", TimeoutError,
     "Did not reached metric m of value 2"),
    (gmill_api.SnapshotCommand, ("p1", "snap", "lbl"), lambda c, t: c.wait_for_finished(t),
     "Waiting for snapshot to be captured...", TimeoutError,
     "Timed out after {} seconds while waiting for status FINISHED."),
    (gmill_api.PreviewCommand, ("p1", "pv"), lambda c, t: c.wait_for_finished(t),
     "Waiting for preview to be finished...", Exception,
     "Timed out after {} seconds while waiting for status FINISHED."),
    (gmill_api.ValidateCommand, ("p1", "pv"), lambda c, t: c.wait_for_validate(t),
     "Waiting for validate to be finished ...", Exception,
     "Timed out after {} seconds while waiting for validation."),
    (gmill_api.ConnectionValidateCommand, ("p1", "pv"), lambda c, t: c.wait_for_validate(t),
     "Waiting for validate to be finished ...", Exception,
     "Timed out after {} seconds while waiting for validation."),
]
IDS = ["status", "finished", "stopped", "error-records", "counters", "snapshot", "preview",
       "validate", "connection-validate"]


@pytest.mark.parametrize("timeout", [0, -5, 0.0])
@pytest.mark.parametrize("cls, args, wait, start_line, error, message", WAITS, ids=IDS)
def test_no_time_left_makes_no_pass(scripted, client, fake_clock, logs, cls, args, wait,
                                    start_line, error, message, timeout):
    held = scripted.held(START)
    command = cls(client, held, *args)

    with pytest.raises(error) as raised:
        wait(command, timeout)

    assert type(raised.value) is error
    assert str(raised.value) == message.format(timeout)
    assert scripted.asked == [] and fake_clock.sleeps == []
    assert command.response is held
    assert logs.messages == [start_line]


@pytest.mark.parametrize("cls, args, wait, start_line, error, message", WAITS, ids=IDS)
def test_a_timeout_that_is_no_number_fails_before_any_request(scripted, client, cls, args, wait,
                                                              start_line, error, message):
    command = cls(client, scripted.held(START), *args)

    with pytest.raises(TypeError):
        wait(command, "10")
    assert scripted.asked == []
