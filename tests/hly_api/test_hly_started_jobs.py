"""Waiting for the pipelines of started jobs, with small job model stand-ins."""

import logging
from types import SimpleNamespace

import pytest

from sdk import gmill_api, hly_api


class Engines(list):
    """An engine collection: a list of entries that can also be looked up by id."""

    def get(self, id):  # noqa: A002 - the job models' own keyword
        return next(engine for engine in self if engine.id == id)


def engine(number):
    return SimpleNamespace(id="e{}".format(number), url="http://engine-{}:18630".format(number))


class Job:
    """Plays back one state per refresh(): (engine numbers, [(engine number, status), ...])."""

    def __init__(self, name, instances, states, executor_type="GATHERMILL"):
        self.job_name = name
        self.number_of_instances = instances
        if executor_type is not None:
            self.executor_type = executor_type
        self.status = SimpleNamespace(status="ACTIVE", color="GREEN")
        self._states = list(states)
        self.refreshes = 0
        self.gathermills = self.morphels = Engines()
        self.pipeline_status = []

    def refresh(self):
        self.refreshes += 1
        engines, pipelines = self._states.pop(0) if len(self._states) > 1 else self._states[0]
        collection = Engines(engine(n) for n in engines)
        if getattr(self, "executor_type", "GATHERMILL") == "GATHERMILL":
            self.gathermills, self.morphels = collection, Engines()
        else:
            self.gathermills, self.morphels = Engines(), collection
        self.pipeline_status = [
            SimpleNamespace(gmill_id="e{}".format(n), status=status,
                            message="{} on e{}".format(status, n))
            for n, status in pipelines]


def running(*engines):
    return (engines, [(n, "RUNNING") for n in engines])


@pytest.fixture
def command(client):
    return hly_api.StartJobsCommand(client, None)


@pytest.fixture
def debug_log(caplog):
    caplog.set_level(logging.DEBUG, logger="sdk.hly_api")
    return lambda: [r.getMessage() for r in caplog.records if r.name == "sdk.hly_api"]


def test_no_jobs_returns_at_once(command, fake_clock, debug_log):
    command.jobs = []
    assert command.wait_for_pipelines() is None
    assert debug_log() == [] and fake_clock.sleeps == []


def test_jobs_must_be_attached(command):
    with pytest.raises(AttributeError):
        command.wait_for_pipelines()


def test_waits_for_engines_then_running_pipelines(command, fake_clock, debug_log):
    job = Job("orders", 2, [((), []), ((1,), []), ((1, 2), []),
                            ((1, 2), [(1, "STARTING"), (2, "RUNNING")]), running(1, 2)])
    command.jobs = [job]
    assert command.wait_for_pipelines(timeout_sec=60) is None
    assert job.refreshes == 5
    assert debug_log() == [
        "Waiting for 2 pipeline instances ...",
        "Pipeline instance engines: none",
        "Pipeline instance engines: http://engine-1:18630",
        "Pipeline instance engines: http://engine-1:18630, http://engine-2:18630",
        "Waiting for job orders to start successfully ...",
        "Saw job status <ACTIVE, GREEN>.",
        "Saw pipeline on engine (http://engine-1:18630) in status STARTING.",
        "Saw job status <ACTIVE, GREEN>.",
        "Saw pipeline on engine (http://engine-1:18630) in status RUNNING.",
        "Saw pipeline on engine (http://engine-2:18630) in status RUNNING.",
    ]


@pytest.mark.parametrize("instances, word", [(1, "instance"), (0, "instance"), (3, "instances")])
def test_first_line_names_the_instances(command, fake_clock, debug_log, instances, word):
    command.jobs = [Job("j", instances, [running(*range(instances))])]
    command.wait_for_pipelines()
    assert debug_log()[0] == "Waiting for {} pipeline {} ...".format(instances, word)


@pytest.mark.parametrize("status, error", [
    ("START_ERROR", gmill_api.StartError), ("RUNNING_ERROR", gmill_api.RunningError),
    ("RUN_ERROR", gmill_api.RunError), ("CONNECT_ERROR", gmill_api.ConnectError),
])
def test_an_engine_error_status_raises_its_status_error(command, fake_clock, debug_log, status,
                                                        error):
    command.jobs = [Job("j", 2, [((1, 2), [(1, "RUNNING"), (2, status)])])]
    with pytest.raises(gmill_api.StatusError) as raised:
        command.wait_for_pipelines()
    assert type(raised.value) is error
    assert raised.value.response == {"message": "{} on e2".format(status)}
    assert str(raised.value) == raised.value.message == "{} on e2".format(status)
    assert debug_log()[-1] == (
        "Saw pipeline on engine (http://engine-2:18630) in status {}.".format(status))


def test_an_error_behind_a_pipeline_not_yet_running_waits_for_a_later_poll(command, fake_clock,
                                                                           debug_log):
    command.jobs = [Job("j", 2, [((1, 2), []), ((1, 2), [(1, "STARTING"), (2, "START_ERROR")]),
                                 ((1, 2), [(1, "RUNNING"), (2, "START_ERROR")])])]
    with pytest.raises(hly_api.StartError):
        command.wait_for_pipelines()
    lines = debug_log()
    assert lines[lines.index("Waiting for job j to start successfully ...") + 1:] == [
        "Saw job status <ACTIVE, GREEN>.",
        "Saw pipeline on engine (http://engine-1:18630) in status STARTING.",
        "Saw job status <ACTIVE, GREEN>.",
        "Saw pipeline on engine (http://engine-1:18630) in status RUNNING.",
        "Saw pipeline on engine (http://engine-2:18630) in status START_ERROR.",
    ]


def test_pipelines_that_never_start_time_out(command, fake_clock):
    command.jobs = [Job("j", 1, [((1,), [(1, "STARTING")])])]
    with pytest.raises(TimeoutError):
        command.wait_for_pipelines(timeout_sec=20)
    assert sum(fake_clock.sleeps) == 20


def test_more_engines_than_instances_never_satisfy_the_first_wait(command, fake_clock):
    job = Job("j", 1, [running(1, 2)])
    command.jobs = [job]
    with pytest.raises(TimeoutError):
        command.wait_for_pipelines()
    assert sum(fake_clock.sleeps) == 300


@pytest.mark.parametrize("executor_type, collection", [
    ("GATHERMILL", "gathermills"), (None, "gathermills"), ("MORPHEL", "morphels")])
def test_the_executor_type_selects_the_engines(command, fake_clock, debug_log, executor_type,
                                               collection):
    job = Job("j", 1, [running(1)], executor_type=executor_type)
    command.jobs = [job]
    command.wait_for_pipelines()
    assert len(getattr(job, collection)) == 1
    assert "Pipeline instance engines: http://engine-1:18630" in debug_log()


def test_jobs_are_waited_for_one_after_the_other(command, fake_clock, debug_log):
    command.jobs = [Job("first", 1, [((1,), [(1, "STARTING")]), running(1)]),
                    Job("second", 1, [running(2)])]
    command.wait_for_pipelines(5)
    lines = debug_log()
    assert lines.index("Saw pipeline on engine (http://engine-1:18630) in status RUNNING.") < \
        lines.index("Waiting for 1 pipeline instance ...", 1)


def test_conditions_and_their_call_forms(command, monkeypatch):
    calls = []
    monkeypatch.setattr(hly_api, "wait_for_condition",
                        lambda *args, **kwargs: calls.append((args, kwargs)))
    job = Job("j", 1, [running(1)])
    command.jobs = [job]
    command.wait_for_pipelines(42)
    (first_args, first_kwargs), (second_args, second_kwargs) = calls
    assert first_args[1] == [job] and first_kwargs == {}
    assert second_args[1] == [job] and second_kwargs == {"timeout": 42}
    locals_ = "StartJobsCommand.wait_for_pipelines.<locals>."
    assert first_args[0].__qualname__ == locals_ + "all_pipeline_instances_running"
    assert second_args[0].__qualname__ == locals_ + "pipelines_started"
    assert first_args[0](job) is True
    job.pipeline_status = []
    assert second_args[0](job) is True
