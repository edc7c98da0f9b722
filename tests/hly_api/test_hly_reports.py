"""Report definitions and reports."""

import pytest

from hly_wire import call, refused, row, run

RP = "/reporting/rest"

CASES = [
    row(call("return_all_report_definitions", "o1", 0, 10, "NAME", "DESC", "daily"), "GET",
        RP + "/v1/reports", query={"organization": "o1", "offset": "0", "len": "10",
                                   "orderBy": "NAME", "order": "DESC", "filterText": "daily"}),
    row(call("return_all_reports_from_definition", "r1", 0, 5), "GET", RP + "/v1/report/r1/reports",
        query={"offset": "0", "len": "5"}),
    row(call("get_report_for_given_report_id", "r1", "x9"), "GET", RP + "/v1/report/r1/x9"),
    row(call("create_new_report_definition", {"name": "weekly"}), "PUT", RP + "/v1/reports",
        body={"name": "weekly"}),
    row(call("create_new_report_definition", None), "PUT", RP + "/v1/reports", body=b"{}"),
    row(call("create_new_report_definition", "text"), "PUT", RP + "/v1/reports", body=b'"text"'),
    row(call("update_report_definition", "r1", {"name": "monthly"}), "POST", RP + "/v1/report/r1",
        body={"name": "monthly"}),
    row(call("update_report_definition", "r1", None), "POST", RP + "/v1/report/r1"),
    row(call("update_report_definition", "r1", '{"a":1}'), "POST", RP + "/v1/report/r1",
        body=b'{"a":1}'),
    row(call("delete_report_definition", "r1"), "DELETE", RP + "/v1/report/r1"),
    row(call("generate_report_for_report_definition", "r1", 1700000000000), "POST",
        RP + "/v1/report/r1/generateReport", query={"triggerTime": "1700000000000"}),
    row(call("download_report", 42, 7, "PDF"), "GET", RP + "/v1/report/42/7/download",
        query={"reportFormat": "PDF"}),
]


@pytest.mark.parametrize("case", CASES)
def test_report_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_download_is_handed_over_unread(helmary, client):
    helmary.expect_request(RP + "/v1/report/r1/x9/download").respond_with_data(
        b"%PDF-1.4 \x00\xff", content_type="application/pdf")
    command = client.download_report("r1", "x9", report_format="PDF")
    assert command.response.content == b"%PDF-1.4 \x00\xff"


@pytest.mark.parametrize("called", [
    call("return_all_report_definitions", "o1", 0, 10, "NAME", "DESC"),
    call("return_all_reports_from_definition", "r1", 0),
    call("generate_report_for_report_definition", "r1"),
    call("download_report", "r1", "x9"),
])
def test_every_argument_is_required(helmary, client, called):
    refused(helmary, client, called)
