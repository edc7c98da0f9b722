"""Running jobs and their run history, and waiting on what the start and stop calls return."""

import json
import logging
import re

import pytest
from werkzeug import Response

from sdk import gmill_api, hly_api

from hly_wire import call, row, run

JR = "/jobrunner/rest"
PAGE = {"offset": "0", "len": "50", "withWrapper": "False"}

CASES = [
    row(call("get_all_jobs_status", "o1", 0, 50), "GET", JR + "/v1/jobs/status",
        query=dict(PAGE, organization="o1")),
    row(call("get_all_jobs_status", "o1", 10, 5, with_wrapper=True), "GET",
        JR + "/v1/jobs/status",
        query={"organization": "o1", "offset": "10", "len": "5", "withWrapper": "True"}),
    row(call("get_job_status_history", "j1", 0, 50), "GET", JR + "/v1/job/j1/history",
        query=PAGE),
    row(call("get_job_status_history_for_run", "s1", 0, 50), "GET",
        JR + "/v1/job/s1/jobStatusHistory", query=PAGE),
    row(call("start_job", "j1"), "POST", JR + "/v1/job/j1/start", result="JobStartStopCommand"),
    row(call("start_jobs", ["j1", "j2"]), "POST", JR + "/v1/jobs/startJobs", body=["j1", "j2"],
        result="StartJobsCommand"),
    row(call("stop_job", "j1"), "POST", JR + "/v1/job/j1/stop", result="JobStartStopCommand"),
    row(call("force_stop_job", "j1"), "POST", JR + "/v1/job/j1/forceStop",
        result="JobStartStopCommand"),
    row(call("stop_jobs", ["j1", "j2"]), "POST", JR + "/v1/jobs/stopJobs", body=["j1", "j2"]),
    row(call("stop_jobs", '["j1"]'), "POST", JR + "/v1/jobs/stopJobs", body=b'["j1"]'),
    row(call("stop_jobs", []), "POST", JR + "/v1/jobs/stopJobs"),
    row(call("force_stop_jobs", ["j1"]), "POST", JR + "/v1/jobs/forceStopJobs", body=["j1"]),
    row(call("job_acknowledge_error", "j1"), "POST", JR + "/v1/job/j1/acknowledgeError"),
    row(call("jobs_acknowledge_errors", ["j1"]), "POST", JR + "/v1/jobs/acknowledgeErrors",
        body=["j1"]),
    row(call("sync_job", "j1"), "POST", JR + "/v1/job/j1/sync"),
    row(call("sync_jobs", ["j1"]), "POST", JR + "/v1/jobs/syncJobs", body=["j1"]),
    row(call("balance_jobs", ["j1", "j2"]), "POST", JR + "/v1/jobs/balanceJobs",
        body=["j1", "j2"]),
    row(call("balance_jobs", None), "POST", JR + "/v1/jobs/balanceJobs"),
]


@pytest.mark.parametrize("case", CASES)
def test_job_run_requests(helmary, client, case):
    run(helmary, client, case)


def test_start_jobs_leaves_the_jobs_to_the_caller(helmary, client):
    helmary.expect_request(JR + "/v1/jobs/startJobs", method="POST").respond_with_json([])
    command = client.start_jobs(["j1"])
    assert not hasattr(command, "jobs")


def test_a_clients_version_goes_into_every_path(helmary, client):
    helmary.expect_request(JR + "/v2/job/j1/start", method="POST").respond_with_json(
        {"jobId": "j1"})
    helmary.expect_request(JR + "/v2/jobs/syncJobs", method="POST").respond_with_json([])
    client.api_version = 2
    client.start_job("j1")
    client.sync_jobs(["j1"])
    assert [entry[0].path for entry in helmary.log] == [JR + "/v2/job/j1/start",
                                                         JR + "/v2/jobs/syncJobs"]


class Scripted:
    """Answers each path from its own script, one document per request, the last one
    again once the script runs out."""

    def __init__(self, helmary):
        self.scripts = {}
        helmary.expect_request(re.compile("/jobrunner/.*")).respond_with_handler(self)

    def __call__(self, request):
        script = self.scripts[request.path]
        document = script.pop(0) if len(script) > 1 else script[0]
        return Response(json.dumps(document), content_type="application/json")


class JobModel:
    """A job model stand-in that refreshes itself through the client's job read."""

    def __init__(self, client, job_id):
        self.client, self.job_id = client, job_id
        self.refresh()

    def refresh(self):
        document = self.client.get_job(self.job_id).response.json()
        self.job_name = document["name"]
        self.number_of_instances = document["numberOfInstances"]
        self.executor_type = document["executorType"]
        self.status = Attributes(status=document["status"], color=document["color"])
        self.gathermills = Engines(Attributes(id=e, url="http://{}:18630".format(e))
                                   for e in document["engines"])
        self.morphels = Engines()
        self.pipeline_status = [Attributes(gmill_id=e, status=s, message="{} on {}".format(s, e))
                                for e, s in document["pipelines"]]


class Attributes:
    def __init__(self, **values):
        vars(self).update(values)


class Engines(list):
    def get(self, id):  # noqa: A002 - the job models' own keyword
        return next(engine for engine in self if engine.id == id)


def job_document(name, engines, pipelines, status="ACTIVE"):
    return {"name": name, "numberOfInstances": 2, "executorType": "GATHERMILL",
            "status": status, "color": "GREEN", "engines": engines, "pipelines": pipelines}


class TestStartAndWait:
    @pytest.fixture
    def server(self, helmary):
        return Scripted(helmary)

    def test_start_job_then_wait_for_its_status(self, helmary, client, server, fake_clock,
                                                caplog):
        caplog.set_level(logging.DEBUG, logger="sdk.hly_api")
        server.scripts[JR + "/v1/job/j1/start"] = [{"jobId": "j1", "status": "ACTIVATING"}]
        server.scripts[JR + "/v1/job/j1/currentStatus"] = [
            {"status": "INACTIVE"}, {"status": "ACTIVATING"}, {"status": "ACTIVE"}]
        command = client.start_job("j1")
        assert type(command) is hly_api.JobStartStopCommand
        assert command.wait_for_job_status("ACTIVE", timeout_sec=30) is None
        assert [(entry[0].method, entry[0].path) for entry in helmary.log] == [
            ("POST", JR + "/v1/job/j1/start")] + [("GET", JR + "/v1/job/j1/currentStatus")] * 3
        assert len(fake_clock.sleeps) == 2

    def test_stop_job_wait_times_out(self, helmary, client, server, fake_clock):
        server.scripts[JR + "/v1/job/j1/forceStop"] = [{"jobId": "j1"}]
        server.scripts[JR + "/v1/job/j1/currentStatus"] = [{"status": "DEACTIVATING"}]
        command = client.force_stop_job("j1")
        with pytest.raises(Exception, match="Timed out after 5 seconds"):
            command.wait_for_job_status("INACTIVE", timeout_sec=5)
        assert len(helmary.log) == 1 + 6  # the stop, then a poll at 0, 1, ... 5 s

    def test_start_jobs_then_wait_for_their_pipelines(self, helmary, client, server,
                                                      fake_clock):
        server.scripts[JR + "/v1/jobs/startJobs"] = [[{"jobId": "j1"}, {"jobId": "j2"}]]
        server.scripts[JR + "/v1/job/j1"] = [
            job_document("orders", [], []),
            job_document("orders", ["e1"], []),
            job_document("orders", ["e1", "e2"], [("e1", "STARTING"), ("e2", "RUNNING")]),
            job_document("orders", ["e1", "e2"], [("e1", "RUNNING"), ("e2", "RUNNING")])]
        server.scripts[JR + "/v1/job/j2"] = [
            job_document("events", ["e1", "e2"], [("e1", "RUNNING"), ("e2", "RUNNING")])]
        command = client.start_jobs(["j1", "j2"])
        assert type(command) is hly_api.StartJobsCommand
        assert json.loads(helmary.log[0][0].get_data()) == ["j1", "j2"]
        command.jobs = [JobModel(client, "j1"), JobModel(client, "j2")]
        assert command.wait_for_pipelines(timeout_sec=60) is None
        # Each model's first read, then j1's polls (engines twice, pipelines once), then j2's.
        j1, j2 = JR + "/v1/job/j1", JR + "/v1/job/j2"
        assert [entry[0].path for entry in helmary.log[1:]] == [j1, j2, j1, j1, j1, j2, j2]
        assert all(state.status == "RUNNING" for job in command.jobs
                   for state in job.pipeline_status)

    def test_an_engine_error_while_waiting_raises_its_status_error(self, client, server,
                                                                    fake_clock):
        server.scripts[JR + "/v1/jobs/startJobs"] = [[]]
        server.scripts[JR + "/v1/job/j1"] = [
            job_document("orders", ["e1", "e2"], [("e1", "RUNNING"), ("e2", "START_ERROR")])]
        command = client.start_jobs(["j1"])
        command.jobs = [JobModel(client, "j1")]
        with pytest.raises(gmill_api.StartError, match="^START_ERROR on e2$"):
            command.wait_for_pipelines()
