"""Scheduled tasks: each call names the API version of its own request."""

import re

import pytest

from hly_wire import call, refused, row, run

SC = "/scheduler/rest"
MANAGE = "pageId=SchedulerJobManagePage"

CASES = [
    row(call("get_job_selection_types", 3), "GET",
        SC + "/v3/jobs/o:jobTypeSelector/pageId=SchedulerJobTypeSelectorPage"),
    row(call("trigger_selection_info", {"jobType": "REPORT"}, 1), "POST",
        SC + "/v1/jobs/o:new/pageId=SchedulerJobCreatePage", body={"jobType": "REPORT"}),
    row(call("trigger_selection_info", {}, 1), "POST",
        SC + "/v1/jobs/o:new/pageId=SchedulerJobCreatePage"),
    row(call("trigger_selection_info", '{"jobType":"X"}', 1), "POST",
        SC + "/v1/jobs/o:new/pageId=SchedulerJobCreatePage", body=b'{"jobType":"X"}'),
    row(call("get_scheduled_tasks", "NAME", 0, 20, 2), "GET",
        SC + "/v2/jobs/pageId=SchedulerJobListPage",
        query={"orderBy": "NAME", "offset": "0", "len": "20"}),
    row(call("get_scheduled_task", "t1", True, False, 1), "GET", SC + "/v1/jobs/t1/" + MANAGE,
        query={"runInfo": "True", "auditInfo": "False"}),
    row(call("create_scheduled_task", {"name": "nightly"}, 1), "PUT", SC + "/v1/jobs/" + MANAGE,
        body={"name": "nightly"}),
    row(call("create_scheduled_task", {}, 1), "PUT", SC + "/v1/jobs/" + MANAGE, body=b"{}"),
    row(call("create_scheduled_task", "task", 1), "PUT", SC + "/v1/jobs/" + MANAGE,
        body=b'"task"'),
    row(call("update_scheduled_task", {"name": "n2"}, 12, 1), "POST",
        SC + "/v1/jobs/12/" + MANAGE, body={"name": "n2"}),
    row(call("update_scheduled_task", None, "t1", 1), "POST", SC + "/v1/jobs/t1/" + MANAGE),
    row(call("perform_action_on_scheduled_task", "t1", "PAUSE", 2), "POST",
        SC + "/v2/jobs/t1/o:action/" + MANAGE, query={"action": "PAUSE"}),
    row(call("perform_action_on_scheduled_task", "t1", "REWIND", api_version=1), "POST",
        SC + "/v1/jobs/t1/o:action/" + MANAGE, query={"action": "REWIND"}),
]


@pytest.mark.parametrize("case", CASES)
def test_scheduled_task_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_page_segment_goes_out_unescaped_before_the_query(helmary, client):
    helmary.expect_request(SC + "/v2/jobs/t1/o:action/" + MANAGE, method="POST") \
        .respond_with_json({})
    client.perform_action_on_scheduled_task("t1", "DELETE", 2)
    assert helmary.log[0][0].environ["REQUEST_URI"] == (
        SC + "/v2/jobs/t1/o:action/pageId=SchedulerJobManagePage?action=DELETE")


def test_the_clients_own_version_is_never_read(helmary, client):
    helmary.expect_request(SC + "/v4/jobs/pageId=SchedulerJobListPage").respond_with_json({})
    client.api_version = 9
    client.get_scheduled_tasks("NAME", 0, 20, 4)
    assert helmary.log[0][0].path == SC + "/v4/jobs/pageId=SchedulerJobListPage"


@pytest.mark.parametrize("version, segment", [("2/../x", "v2%2F..%2Fx"), ("1?a=b", "v1%3Fa=b"),
                                              (" 1", "v%201"), ("0", "v0")])
def test_the_version_argument_goes_in_as_one_encoded_segment(helmary, client, version, segment):
    helmary.expect_request(re.compile(".*")).respond_with_json({})
    client.get_scheduled_task("t1", True, True, version)
    assert helmary.log[0][0].environ["REQUEST_URI"] == (
        SC + "/" + segment + "/jobs/t1/" + MANAGE + "?runInfo=True&auditInfo=True")


def test_the_id_goes_in_as_one_encoded_segment(helmary, client):
    helmary.expect_request(SC + "/v1/jobs/a/b/" + MANAGE, method="POST").respond_with_json({})
    client.update_scheduled_task({"x": 1}, "a/b", 1)
    assert helmary.log[0][0].environ["REQUEST_URI"] == SC + "/v1/jobs/a%2Fb/" + MANAGE


@pytest.mark.parametrize("called", [
    call("get_job_selection_types"),
    call("trigger_selection_info", {}),
    call("get_scheduled_tasks", "NAME", 0, 20),
    call("get_scheduled_task", "t1", True, True),
    call("update_scheduled_task", {}, "t1"),
    call("perform_action_on_scheduled_task", "t1", "PAUSE"),
])
def test_every_argument_is_required(helmary, client, called):
    refused(helmary, client, called)
