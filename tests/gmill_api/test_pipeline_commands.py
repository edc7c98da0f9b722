"""Pipeline status waits and the start and stop commands, against a scripted engine."""

import pytest

from sdk import gmill_api


def status(value, seq=0, **extra):
    return {"pipelineId": "p1", "status": value, "seq": seq, **extra}


def seq_held(command):
    return command.response.json()["seq"]


# --- wait_for_status: reaching the state --------------------------------------------------

REACHED = [
    # awaited, held status, statuses read after it, status the reached line names
    ("RUNNING", "RUNNING", [], "RUNNING"),
    ("RUNNING", "STARTING", ["STARTING", "RUNNING"], "RUNNING"),
    (["STOPPED", "FINISHED"], "RUNNING", ["FINISHED"], "FINISHED"),
    # an awaited error status is reached, not raised
    ("RUN_ERROR", "RUN_ERROR", [], "RUN_ERROR"),
    ("RUN_ERROR", "RUNNING", ["RUN_ERROR"], "RUN_ERROR"),
]


@pytest.mark.parametrize("awaited, first, later, seen", REACHED)
def test_status_wait_reads_until_the_status_is_reached(scripted, client, fake_clock, logs,
                                                       awaited, first, later, seen):
    command = gmill_api.PipelineCommand(client, scripted.held(status(first)))
    for seq, value in enumerate(later, 1):
        scripted.then("/status", status(value, seq))

    assert command.wait_for_status(awaited) is None

    assert scripted.all_answered()
    assert scripted.asked == ["/status"] * len(later)
    assert fake_clock.sleeps == [1] * len(later)
    assert seq_held(command) == len(later)
    assert logs.messages[0] == "Waiting for status {} ...".format(awaited)
    assert logs.messages[-1] == "Pipeline p1 reached status {} (took {}.00 s).".format(
        seen, len(later))
    assert logs.records[-1].msg == "Pipeline %s reached status %s (took %.2f s)."


def test_status_re_reads_ask_for_revision_0_of_the_pipeline(scripted, client):
    command = gmill_api.PipelineCommand(client, scripted.held(status("STARTING")))
    scripted.then("/status", status("RUNNING"))

    command.wait_for_status("RUNNING")

    (request, _), = scripted.server.log
    assert request.args.to_dict() == {"rev": "0"}


def test_status_document_without_pipeline_id_names_the_pipeline_by_name(scripted, client, logs):
    command = gmill_api.PipelineCommand(client, scripted.held({"name": "p1", "status": "STARTING"}))
    scripted.then("/status", {"name": "p1", "status": "RUNNING"})

    command.wait_for_status("RUNNING")

    assert scripted.asked == ["/status"]
    assert "Status of pipeline p1 is STARTING ..." in logs.messages


def test_status_document_without_any_id_fails_with_key_error(scripted, client):
    command = gmill_api.PipelineCommand(client, scripted.held({"status": "RUNNING"}))

    with pytest.raises(KeyError, match="name") as raised:
        command.wait_for_status("RUNNING")
    assert isinstance(raised.value.__context__, KeyError)


# --- wait_for_status: error statuses ------------------------------------------------------

ERRORS = [
    ("START_ERROR", gmill_api.StartError),
    ("RUNNING_ERROR", gmill_api.RunningError),
    ("RUN_ERROR", gmill_api.RunError),
    ("CONNECT_ERROR", gmill_api.ConnectError),
]


@pytest.mark.parametrize("error_status, error", ERRORS)
@pytest.mark.parametrize("when", ["held", "read"])
def test_error_status_raises_its_status_error(scripted, client, error_status, error, when):
    if when == "held":
        command = gmill_api.PipelineCommand(client, scripted.held(status(error_status, 0, message="boom")))
    else:
        command = gmill_api.PipelineCommand(client, scripted.held(status("STARTING")))
        scripted.then("/status", status(error_status, 1, message="boom"))

    with pytest.raises(error) as raised:
        command.wait_for_status("RUNNING")

    assert raised.value.message == "boom" and str(raised.value) == "boom"
    assert raised.value.response == command.response.json()
    assert raised.value.response["status"] == error_status
    assert scripted.all_answered()


def test_error_status_without_message_still_raises(scripted, client):
    command = gmill_api.PipelineCommand(client, scripted.held(status("RUN_ERROR")))

    with pytest.raises(gmill_api.RunError) as raised:
        command.wait_for_status("FINISHED")
    assert raised.value.message is None


def test_ignored_errors_keep_the_wait_polling(scripted, client, fake_clock):
    command = gmill_api.PipelineCommand(client, scripted.held(status("RUNNING_ERROR")))
    scripted.then("/status", status("RUNNING_ERROR", 1)).then("/status", status("RUNNING", 2))

    command.wait_for_status("RUNNING", ignore_errors=True)

    assert scripted.all_answered() and seq_held(command) == 2


def test_error_table_is_read_from_the_pipeline_command_class(scripted, client):
    class Lenient(gmill_api.PipelineCommand):
        ERROR_STATUSES = {}

    command = Lenient(client, scripted.held(status("CONNECT_ERROR")))

    with pytest.raises(gmill_api.ConnectError):
        command.wait_for_status("RUNNING")


# --- wait_for_status: the deadline --------------------------------------------------------

@pytest.mark.parametrize("awaited, shown", [
    ("RUNNING", "STARTING"),
    (("RUNNING",), "RUNNING"),  # only a list is a set of statuses; a tuple is one value
])
def test_status_wait_times_out_and_keeps_the_last_answer(scripted, client, fake_clock, awaited,
                                                         shown):
    command = gmill_api.PipelineCommand(client, scripted.held(status(shown)))
    for seq in (1, 2, 3):
        scripted.then("/status", status(shown, seq))

    with pytest.raises(Exception) as raised:
        command.wait_for_status(awaited, timeout_sec=3)

    assert type(raised.value) is Exception
    assert str(raised.value) == "Timed out after 3 seconds while waiting for status {}.".format(awaited)
    assert scripted.all_answered() and fake_clock.sleeps == [1, 1, 1]
    assert seq_held(command) == 3


# --- StartPipelineCommand and StopPipelineCommand ----------------------------------------

@pytest.mark.parametrize("cls, wait, states", [
    (gmill_api.StartPipelineCommand, "wait_for_finished", ["RUNNING", "FINISHED"]),
    (gmill_api.StopPipelineCommand, "wait_for_stopped", ["STOPPING", "STOPPED"]),
])
def test_finished_and_stopped_waits(scripted, client, cls, wait, states):
    command = cls(client, scripted.held(status("STARTING")))
    for seq, value in enumerate(states, 1):
        scripted.then("/status", status(value, seq))

    assert getattr(command, wait)() is None
    assert scripted.all_answered() and command.response.json()["status"] == states[-1]


@pytest.mark.parametrize("cls, wait", [(gmill_api.StartPipelineCommand, "wait_for_finished"),
                                       (gmill_api.StopPipelineCommand, "wait_for_stopped")])
def test_finished_and_stopped_waits_raise_error_statuses_and_time_out(scripted, client, cls, wait):
    erring = cls(client, scripted.held(status("RUN_ERROR", message="lost")))
    with pytest.raises(gmill_api.RunError, match="lost"):
        getattr(erring, wait)()

    stuck = cls(client, scripted.held(status("STARTING")))
    scripted.always("/status", status("STARTING"))
    awaited = "FINISHED" if wait == "wait_for_finished" else "STOPPED"
    with pytest.raises(Exception, match="^Timed out after 2 seconds while waiting for status {}.$"
                       .format(awaited)):
        getattr(stuck, wait)(timeout_sec=2)
    assert scripted.asked == ["/status", "/status"]


def metrics(**counts):
    return {"counters": {name: {"count": count} for name, count in counts.items()}}


COUNT_WAITS = [
    ("wait_for_pipeline_error_records_count", "pipeline.batchErrorRecords.counter"),
    ("wait_for_pipeline_output_records_count", "pipeline.batchOutputRecords.counter"),
    ("wait_for_pipeline_batch_count", "pipeline.batchCount.counter"),
]


@pytest.mark.parametrize("wait, counter", COUNT_WAITS)
def test_count_wait_reads_its_counter(scripted, client, fake_clock, logs, wait, counter):
    command = gmill_api.StartPipelineCommand(client, scripted.held(status("RUNNING")))
    scripted.then("/metrics", metrics(**{counter: 1, "pipeline.other.counter": 99}))
    scripted.then("/status", status("RUNNING", 1))
    scripted.then("/metrics", metrics(**{counter: 7}))

    assert getattr(command, wait)(5) is None

    assert scripted.all_answered() and fake_clock.sleeps == [1]
    assert seq_held(command) == 1
    assert logs.messages[0] == "Waiting for counters metric {} to reach at least 5...".format(counter)
    assert logs.messages[-1] == "Pipeline p1 reached counters metric {} of value 7 (took 1.00 s)." \
        .format(counter)


def test_counter_met_at_once_sends_one_request_and_keeps_the_start_answer(scripted, client,
                                                                       fake_clock):
    start_answer = scripted.held(status("RUNNING"))
    command = gmill_api.StartPipelineCommand(client, start_answer)
    scripted.then("/metrics", metrics(**{"my.counter": 3}))

    command.wait_for_counters_metric("my.counter", 3)

    assert scripted.asked == ["/metrics"] and fake_clock.sleeps == []
    assert command.response is start_answer
    (request, _), = scripted.server.log
    assert request.args.to_dict() == {"rev": "0"}


@pytest.mark.parametrize("answer, target, reached", [
    ({}, 0, False),                                   # no counters at all: -1
    (metrics(**{"other": 10}), 0, False),             # counter missing: -1
    (metrics(**{"other": 10}), -1, True),             # -1 meets a target of -1
    (metrics(**{"my.counter": 4}), 5, False),
])
def test_counter_below_target_keeps_polling_until_the_deadline(scripted, client, logs, answer,
                                                             target, reached):
    command = gmill_api.StartPipelineCommand(client, scripted.held(status("RUNNING")))
    scripted.always("/metrics", answer)
    scripted.always("/status", status("RUNNING", 9))

    if reached:
        command.wait_for_counters_metric("my.counter", target, 2)
        assert logs.messages[-1].startswith("Pipeline p1 reached counters metric my.counter of value -1 ")
        return
    with pytest.raises(TimeoutError) as raised:
        command.wait_for_counters_metric("my.counter", target, 2)
    assert str(raised.value) == "Did not reached metric my.counter of value {}".format(target)
    assert scripted.asked == ["/metrics", "/status", "/metrics", "/status"]
    assert seq_held(command) == 9


@pytest.mark.parametrize("error_status, error", ERRORS)
def test_counter_wait_raises_error_statuses_before_reading_metrics(scripted, client, error_status,
                                                                   error):
    command = gmill_api.StartPipelineCommand(client, scripted.held(status(error_status, message="x")))
    with pytest.raises(error):
        command.wait_for_pipeline_batch_count(1)
    assert scripted.asked == []

    later = gmill_api.StartPipelineCommand(client, scripted.held(status("RUNNING")))
    scripted.then("/metrics", metrics()).then("/status", status(error_status, 1))
    with pytest.raises(error) as raised:
        later.wait_for_pipeline_batch_count(1)
    assert raised.value.message is None
    assert scripted.all_answered() and seq_held(later) == 1


def test_counter_wait_names_the_pipeline_by_name_when_it_has_no_id(scripted, client):
    command = gmill_api.StartPipelineCommand(client, scripted.held({"name": "p1", "status": "RUNNING"}))
    scripted.then("/metrics", metrics(c=0)).then("/status", {"name": "p1", "status": "RUNNING"})
    scripted.then("/metrics", metrics(c=1))

    command.wait_for_counters_metric("c", 1)

    assert scripted.all_answered()
