"""Access-control lists of every resource kind: read, set whole, update one subject."""

import pytest

from sdk import exceptions, hly_api

from hly_wire import call, refused, row, run

# read, set, permissions update; app; path segment; the set's list and the update's attributes
KINDS = [
    ("get_pipeline_acl", "set_pipeline_acl", "update_pipeline_permissions", "pipelinestore",
     "pipeline", "pipeline_acl_json", "data"),
    ("get_topology_acl", "set_topology_acl", "update_topology_permissions", "topology",
     "topology", "topology_acl_json", "body"),
    ("get_job_acl", "set_job_acl", "update_job_permissions", "jobrunner", "job", "job_acl_json",
     "data"),
    ("get_executor_acl", "set_executor_acl", "update_gmill_permissions", "jobrunner", "gmill",
     "executor_acl_json", "data"),
    ("get_connection_acl", "update_connection_acl", "update_connection_permissions",
     "connection", "connection", "body", "body"),
    ("get_subscription_acl", "set_subscription_acl", "update_subscription_permissions",
     "notification", "eventsub", "subscription_acl_json", "body"),
    ("get_provisioning_agent_acl", "set_provisioning_agent_acl",
     "update_provisioning_agent_permissions", "provisioning", "qrnAgent", "qrn_agent_acl_json",
     "body"),
    ("get_deployment_acl", "set_deployment_acl", "update_deployment_permissions", "provisioning",
     "deployment", "deployment_acl_json", "body"),
    ("get_scheduled_task_acl", "set_scheduled_task_acl", "update_scheduled_task_permissions",
     "scheduler", "jobs", "scheduled_task_acl_json", "body"),
    ("get_alert_acl", "set_alert_acl", "update_alert_permissions", "notification", "alerts",
     "alert_acl_json", "body"),
    ("get_report_definition_acl", "set_report_definition_acl",
     "update_report_definition_permissions", "reporting", "report",
     "report_definition_acl_json", "data"),
]
# The id arguments' names; the engine's update names its id otherwise than its read and set.
IDS = {"pipeline": "pipeline_id", "topology": "topology_id", "job": "job_id",
       "gmill": "executor_id", "connection": "connection_id", "eventsub": "subscription_id",
       "qrnAgent": "qrn_agent_id", "deployment": "deployment_id", "jobs": "scheduled_task_id",
       "alerts": "alert_id", "report": "report_definition_id"}
UPDATE_IDS = dict(IDS, gmill="gmill_id")

ACL = {"resourceId": "r1", "permissions": [{"subjectId": "u1", "actions": ["READ", "WRITE"]}]}
ATTRIBUTES = {"actions": ["READ"]}


def kind_cases(read, set_, update, app, segment, list_name, attributes_name):
    acl = "/{}/rest/v1/{}/r1/acl".format(app, segment)
    permissions = "/{}/rest/v1/{}/r1/permissions/s1".format(app, segment)
    return [
        row(call(read, "r1"), "GET", acl),
        row(call(set_, "r1", ACL), "POST", acl, body=ACL),
        row(call(set_, **{IDS[segment]: "r1", list_name: []}), "POST", acl),
        row(call(update, ATTRIBUTES, "r1", "s1"), "POST", permissions, body=ATTRIBUTES),
        row(call(update, **{"subject_id": "s1", UPDATE_IDS[segment]: "r1",
                            attributes_name: ATTRIBUTES}), "POST", permissions,
            body=ATTRIBUTES),
    ]


CASES = [case for kind in KINDS for case in kind_cases(*kind)] + [
    row(call("get_job_acl", 42), "GET", "/jobrunner/rest/v1/job/42/acl"),
    row(call("set_pipeline_acl", "p1", '{"permissions": []}'), "POST",
        "/pipelinestore/rest/v1/pipeline/p1/acl", body=b'{"permissions": []}'),
    row(call("set_deployment_acl", "d1", ""), "POST",
        "/provisioning/rest/v1/deployment/d1/acl"),
    row(call("update_alert_permissions", {}, "a1", "s1"), "POST",
        "/notification/rest/v1/alerts/a1/permissions/s1"),
    row(call("update_gmill_permissions", ATTRIBUTES, "uuid:org", "user@org"), "POST",
        "/jobrunner/rest/v1/gmill/uuid:org/permissions/user@org", body=ATTRIBUTES),
]


@pytest.mark.parametrize("case", CASES)
def test_access_control_requests(helmary, client, case):
    run(helmary, client, case)


def test_every_kind_follows_the_clients_version(helmary):
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=2, xmv_api_version=7)
    for read, _, update, app, segment, _, _ in KINDS:
        helmary.expect_ordered_request("/{}/rest/v2/{}/T/acl".format(app, segment),
                                       method="GET").respond_with_json({})
        helmary.expect_ordered_request("/{}/rest/v2/{}/T/permissions/S".format(app, segment),
                                       method="POST").respond_with_json({})
        getattr(client, read)("T")
        getattr(client, update)({"a": 1}, "T", "S")
    helmary.check_assertions()


def test_an_empty_id_is_sent_as_an_empty_segment(helmary, client):
    helmary.expect_request("/notification/rest/v1/alerts//acl").respond_with_json({})
    client.get_alert_acl("")
    assert helmary.log[0][0].environ["REQUEST_URI"] == "/notification/rest/v1/alerts//acl"


def test_an_answer_that_is_not_json_still_gives_a_command(helmary, client):
    helmary.expect_request("/reporting/rest/v1/report/r1/acl", method="POST").respond_with_data(
        b"<ok/>", content_type="text/xml")
    command = client.set_report_definition_acl("r1", ACL)
    assert type(command) is hly_api.Command and command.response.content == b"<ok/>"


def test_ids_go_in_as_one_encoded_segment_each(helmary, client):
    helmary.expect_request("/topology/rest/v1/topology/t/1/permissions/s?x",
                           method="POST").respond_with_json({})
    client.update_topology_permissions({"a": 1}, "t/1", "s?x")
    assert helmary.log[0][0].environ["REQUEST_URI"] == (
        "/topology/rest/v1/topology/t%2F1/permissions/s%3Fx")


@pytest.mark.parametrize("called", [
    call("get_alert_acl", ".."),
    call("set_scheduled_task_acl", ".", ACL),
    call("update_connection_permissions", ATTRIBUTES, "c1", ".."),
])
def test_dot_segment_ids_are_refused_before_sending(helmary, client, called):
    refused(helmary, client, called, ValueError)


@pytest.mark.parametrize("called", [
    call("get_pipeline_acl"),
    call("set_executor_acl", "e1"),
    call("set_executor_acl", "e1", gmill_acl_json=ACL),
    call("update_gmill_permissions", ATTRIBUTES, executor_id="e1", subject_id="s1"),
    call("update_report_definition_permissions", "r1", "s1", body=ATTRIBUTES),
    call("update_connection_acl", "c1", connection_acl_json=ACL),
    call("update_job_permissions", ATTRIBUTES, "j1", "s1", "extra"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)


def test_errors_reach_the_caller(helmary, client):
    helmary.expect_request("/connection/rest/v1/connection/c1/acl").respond_with_json(
        {"ISSUES": [{"code": "CONNECTION_12", "message": "no such connection"}]}, status=404)
    with pytest.raises(exceptions.ConnectionError) as raised:
        client.get_connection_acl("c1")
    assert (raised.value.code, raised.value.message) == ("CONNECTION_12", "no such connection")
