"""Connections: create, list, read, update, delete, their pipeline commits, audits and tags."""

import pytest

from sdk import hly_api

from hly_wire import call, check_handed, refused, row, run

CN = "/connection/rest"
CONNECTION = {"name": "orders-db", "connectionType": "STREAMSETS_JDBC"}

CASES = [
    row(call("create_connection", CONNECTION), "PUT", CN + "/v1/connections", body=CONNECTION),
    row(call("create_connection", {}), "PUT", CN + "/v1/connections", body=b"{}"),
    row(call("get_all_connections", "o1"), "GET", CN + "/v1/connections",
        query={"organization": "o1", "orderBy": "NAME", "order": "ASC",
               "withTotalCount": "False"}),
    row(call("get_all_connections", "o1", "JDBC", "ord", 0, 20, "TYPE", "DESC", True), "GET",
        CN + "/v1/connections",
        query={"organization": "o1", "connectionType": "JDBC", "filterText": "ord",
               "offset": "0", "len": "20", "orderBy": "TYPE", "order": "DESC",
               "withTotalCount": "True"}),
    row(call("get_connection", "c1"), "GET", CN + "/v1/connection/c1"),
    row(call("update_connection", "c1", CONNECTION), "POST", CN + "/v1/connection/c1",
        body=CONNECTION),
    row(call("update_connection", "c1", {}), "POST", CN + "/v1/connection/c1"),
    row(call("delete_connection", "c1"), "DELETE", CN + "/v1/connection/c1"),
    row(call("get_pipeline_commits_using_connection", "c1"), "GET",
        CN + "/v1/connection/c1/getPipelineCommits"),
    row(call("get_pipeline_commit_counts_using_connection", "c1"), "GET",
        CN + "/v1/connection/c1/countPipelineCommits"),
    row(call("get_all_connection_audits", "o1"), "GET",
        CN + "/v1/connections/o1/connectionAuditsTime",
        query={"startTime": "0", "endTime": "-1"}),
    row(call("get_all_connection_audits", "o1", 0, 50, "TIME", "DESC", 100, 200), "GET",
        CN + "/v1/connections/o1/connectionAuditsTime",
        query={"offset": "0", "len": "50", "sortField": "TIME", "sortOrder": "DESC",
               "startTime": "100", "endTime": "200"}),
    row(call("get_all_connection_audits_last_30_days", "o1"), "GET",
        CN + "/v1/connections/o1/connectionAudits"),
    row(call("get_all_connection_audits_last_30_days", "o1", 10, 50, "TIME", "ASC"), "GET",
        CN + "/v1/connections/o1/connectionAudits",
        query={"offset": "10", "len": "50", "sortField": "TIME", "sortOrder": "ASC"}),
    row(call("get_audits_for_connection", "c1"), "GET", CN + "/v1/connections/c1/audit"),
    row(call("get_all_connection_tags", "o1"), "GET", CN + "/v1/connections/tags",
        query={"organization": "o1", "order": "ASC"}),
    row(call("get_all_connection_tags", "o1", "t0", 0, 25, "DESC"), "GET",
        CN + "/v1/connections/tags",
        query={"organization": "o1", "parentId": "t0", "offset": "0", "len": "25",
               "order": "DESC"}),
]


@pytest.mark.parametrize("case", CASES)
def test_connection_requests(helmary, client, case):
    run(helmary, client, case)


def test_a_text_body_goes_out_as_is_by_post_and_as_a_json_string_by_put(helmary, client):
    text = '{"name": "orders-db"}'
    helmary.expect_ordered_request(CN + "/v1/connection/c1", method="POST").respond_with_json({})
    helmary.expect_ordered_request(CN + "/v1/connections", method="PUT").respond_with_json({})
    client.update_connection("c1", text)
    client.create_connection(text)
    (posted, _), (put, _) = helmary.log
    assert posted.get_data() == text.encode()
    assert put.get_data() == b'"{\\"name\\": \\"orders-db\\"}"'


def test_paths_take_api_version_not_xmv_api_version(helmary):
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=2, xmv_api_version=9)
    helmary.expect_ordered_request(CN + "/v2/connection/c1").respond_with_json({})
    helmary.expect_ordered_request(CN + "/v2/connections/o1/connectionAudits").respond_with_json({})
    client.get_connection("c1")
    client.get_all_connection_audits_last_30_days("o1")
    helmary.check_assertions()


class TestIds:
    def test_an_id_with_a_query_mark_stays_in_its_segment(self, helmary, client):
        helmary.expect_request(CN + "/v1/connection/c1?x", method="DELETE").respond_with_json({})
        client.delete_connection("c1?x")
        request = helmary.log[0][0]
        assert request.environ["REQUEST_URI"] == CN + "/v1/connection/c1%3Fx"
        assert request.args.to_dict() == {}

    @pytest.mark.parametrize("called", [
        call("delete_connection", ".."),
        call("update_connection", ".", CONNECTION),
        call("get_all_connection_audits", ".."),
    ])
    def test_dot_segments_are_refused_before_sending(self, helmary, client, called):
        refused(helmary, client, called, ValueError)


class TestLengthKey:
    """The lists whose page length is `len_` move get_params' key "len_" to "len"."""

    @pytest.fixture
    def returned(self, monkeypatch):
        """Makes get_params answer with a copy of a given map."""
        def make(answer):
            def fake(parameters, exclusions):
                return dict(answer)
            monkeypatch.setattr(hly_api, "get_params", fake)
        return make

    @pytest.mark.parametrize("method, args, path", [
        ("get_all_connection_audits", ("o1",), "/v1/connections/o1/connectionAuditsTime"),
        ("get_all_connection_audits_last_30_days", ("o1",), "/v1/connections/o1/connectionAudits"),
        ("get_all_connection_tags", ("o1",), "/v1/connections/tags"),
    ])
    def test_len_underscore_is_sent_as_len(self, helmary, client, returned, method, args, path):
        returned({"offset": 5, "len_": 50})
        helmary.expect_request(CN + path).respond_with_json({})
        getattr(client, method)(*args)
        assert helmary.log[0][0].args.to_dict() == {"offset": "5", "len": "50"}

    def test_no_len_is_added_when_the_map_holds_none(self, helmary, client, returned):
        returned({"offset": 5})
        helmary.expect_request(CN + "/v1/connections/tags").respond_with_json({})
        client.get_all_connection_tags("o1")
        assert helmary.log[0][0].args.to_dict() == {"offset": "5"}

    def test_the_connection_list_renames_nothing(self, helmary, client, returned):
        returned({"len_": 5, "len": 20})
        helmary.expect_request(CN + "/v1/connections").respond_with_json({})
        client.get_all_connections("o1")
        assert helmary.log[0][0].args.to_dict() == {"len_": "5", "len": "20"}


@pytest.mark.parametrize("method, args, parameters, exclusions", [
    ("get_all_connections", ("o1",),
     {"organization": "o1", "connection_type": None, "filter_text": None, "offset": None,
      "len": None, "order_by": "NAME", "order": "ASC", "with_total_count": False}, "self"),
    ("get_all_connection_audits", ("o1", 0, 50),
     {"org_id": "o1", "offset": 0, "len_": 50, "sort_field": None, "sort_order": None,
      "start_time": 0, "end_time": -1}, ("self", "org_id")),
    ("get_all_connection_audits_last_30_days", ("o1",),
     {"org_id": "o1", "offset": None, "len_": None, "sort_field": None,
      "sort_order": None}, ("self", "org_id")),
    ("get_all_connection_tags", ("o1",),
     {"organization": "o1", "parent_id": None, "offset": None, "len_": None,
      "order": "ASC"}, "self"),
])
def test_what_get_params_is_handed(helmary, client, handed, method, args, parameters,
                                   exclusions):
    check_handed(helmary, client, handed, (method, args, {}), parameters, exclusions)


@pytest.mark.parametrize("called", [
    call("create_connection"),
    call("get_all_connections"),
    call("get_all_connections", "o1", len_=5),
    call("get_all_connection_audits", "o1", len=5),
    call("get_all_connection_audits_last_30_days", "o1", start_time=0),
    call("get_all_connection_tags", "o1", "t0", 0, 25, "DESC", "extra"),
    call("update_connection", "c1", connection_id="c2"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
