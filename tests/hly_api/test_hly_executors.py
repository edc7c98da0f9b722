"""The engines registered with the job runner."""

import pytest

from sdk import hly_api

from hly_wire import call, row, run

JR = "/jobrunner/rest"
LISTING = {"organization": "o1", "executorType": "GATHERMILL", "rimlet": "False",
           "offset": "0", "len": "-1", "withWrapper": "False"}

CASES = [
    row(call("get_all_registered_executors", "o1", "GATHERMILL", False, "prod", "5.2.0", 0, 25,
             "LAST_REPORTED_TIME", "DESC"), "GET", JR + "/v1/gmills",
        query={"organization": "o1", "executorType": "GATHERMILL", "rimlet": "False",
               "label": "prod", "version": "5.2.0", "offset": "0", "len": "25",
               "orderBy": "LAST_REPORTED_TIME", "order": "DESC", "withWrapper": "False"}),
    row(call("get_all_registered_executors", "o1", "MORPHEL", True, None, None, 5, 10, "NAME",
             "ASC", True), "GET", JR + "/v1/gmills",
        query={"organization": "o1", "executorType": "MORPHEL", "rimlet": "True",
               "offset": "5", "len": "10", "orderBy": "NAME", "order": "ASC",
               "withWrapper": "True"}),
    row(call("get_all_registered_executor_labels", "o1", "GATHERMILL"), "GET",
        JR + "/v1/gmills/labels", query=LISTING),
    row(call("get_all_registered_executor_labels", "o1", "RIMLET", True, 10, 5, True), "GET",
        JR + "/v1/gmills/labels",
        query={"organization": "o1", "executorType": "RIMLET", "rimlet": "True",
               "offset": "10", "len": "5", "withWrapper": "True"}),
    row(call("get_all_registered_executor_versions", "o1", "GATHERMILL"), "GET",
        JR + "/v1/gmills/versions", query=LISTING),
    row(call("get_gmill", "e1"), "GET", JR + "/v1/gmill/e1"),
    row(call("get_gmill", None), "GET", JR + "/v1/gmill/None"),
    row(call("delete_gmill", "e1"), "DELETE", JR + "/v1/gmill/e1"),
    row(call("update_gmill_labels", "e1", {"labels": ["prod", "eu"]}), "POST",
        JR + "/v1/gmill/e1/updateLabels", body={"labels": ["prod", "eu"]}),
    row(call("update_gmill_labels", "e1", '{"labels":[]}'), "POST",
        JR + "/v1/gmill/e1/updateLabels", body=b'{"labels":[]}'),
    row(call("get_gmill_lables", "e1"), "GET", JR + "/v1/gmill/e1/labels"),
    row(call("get_pipelines_running_in_gmill", "e1"), "GET", JR + "/v1/gmill/e1/pipelines"),
    row(call("balance_gathermills", ["e1", "e2"]), "POST", JR + "/v1/jobs/balanceGMILLs",
        body=["e1", "e2"]),
    row(call("balance_gathermills", []), "POST", JR + "/v1/jobs/balanceGMILLs"),
    row(call("update_gmill_resource_thresholds", "e1", {"maxCpuLoad": 80}), "POST",
        JR + "/v1/gmill/e1/updateGmillResourceThresholds", body={"maxCpuLoad": 80}),
    row(call("clear_pipelines_committed_from_gathermill", "abc"), "POST",
        JR + "/v1/gmill/clearPipelinesCommitted/abc"),
]


@pytest.mark.parametrize("case", CASES)
def test_executor_requests(helmary, client, case):
    run(helmary, client, case)


def test_a_version_set_after_construction_is_used(helmary, client):
    helmary.expect_request(JR + "/v2/gmill/e1/labels").respond_with_json([])
    client.api_version = 2
    client.get_gmill_lables("e1")
    assert helmary.log[0][0].path == JR + "/v2/gmill/e1/labels"


def test_there_is_no_correctly_spelt_label_read():
    assert hasattr(hly_api.ApiClient, "get_gmill_lables")
    assert not hasattr(hly_api.ApiClient, "get_gmill_labels")
