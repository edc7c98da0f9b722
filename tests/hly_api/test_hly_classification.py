"""The data-classification catalogue, rules and classifiers, on the client's xmv_api_version."""

import pytest

from sdk import hly_api

from hly_wire import call, refused, row, run

XC = "/xmv_classification/rest/v2/classification"
RULE = {"name": "card numbers", "pattern": "[0-9]{16}"}

CASES = [
    row(call("get_classification_catalog_list"), "GET",
        XC + "/catalog/o:list/pageId=CatalogListPage"),
    row(call("commit_classification_rules", "abc"), "POST",
        XC + "/catalog/o:commit/abc/pageId=CatalogManagePage"),
    row(call("get_new_classification_rule", "r1"), "GET",
        XC + "/rule/o:new/r1/pageId=RuleNewPage"),
    row(call("create_classification_rule", RULE), "PUT",
        XC + "/rule/o:create/pageId=RuleManagePage", body=RULE),
    row(call("create_classification_rule", {}), "PUT",
        XC + "/rule/o:create/pageId=RuleManagePage", body=b"{}"),
    row(call("create_classification_rule", '{"name": "x"}'), "PUT",
        XC + "/rule/o:create/pageId=RuleManagePage", body='{"name": "x"}'),
    row(call("get_new_classification_classifier", "r1"), "GET",
        XC + "/classifier/o:new/r1/pageId=ClassifierNewPage"),
    row(call("create_classification_classifier", body=RULE), "PUT",
        XC + "/classifier/o:create/pageId=ClassifierManagePage", body=RULE),
    row(call("create_classification_classifier", {}), "PUT",
        XC + "/classifier/o:create/pageId=ClassifierManagePage", body=b"{}"),
    row(call("get_classification_classifier_list", "r1"), "GET",
        XC + "/classifier/o:list/r1/pageId=ClassifierListPage"),
    row(call("delete_classification_classifier", id_="k1"), "DELETE",
        XC + "/classifier/o:delete/k1/pageId=ClassifierManagePage"),
]


@pytest.mark.parametrize("case", CASES)
def test_classification_requests(helmary, client, case):
    run(helmary, client, case)


def test_action_and_page_segments_go_out_as_written(helmary, client):
    helmary.expect_request(XC + "/catalog/o:commit/a/b:c/pageId=CatalogManagePage",
                           method="POST").respond_with_json({})
    client.commit_classification_rules("a/b:c")
    assert helmary.log[0][0].environ["REQUEST_URI"] == (
        XC + "/catalog/o:commit/a%2Fb:c/pageId=CatalogManagePage")


def test_paths_take_xmv_api_version(helmary):
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=1, xmv_api_version=5)
    helmary.expect_request("/xmv_classification/rest/v5/classification/classifier/o:delete/k1/"
                           "pageId=ClassifierManagePage", method="DELETE").respond_with_json({})
    client.delete_classification_classifier("k1")
    assert len(helmary.log) == 1


@pytest.mark.parametrize("called", [
    call("get_classification_catalog_list", "c1"),
    call("commit_classification_rules"),
    call("get_new_classification_rule", id="r1"),
    call("create_classification_rule", rule={}),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)


@pytest.mark.parametrize("method", ["commit_classification_rules",
                                    "delete_classification_classifier"])
def test_dot_segment_ids_are_refused_before_sending(helmary, client, method):
    refused(helmary, client, call(method, ".."), ValueError)
