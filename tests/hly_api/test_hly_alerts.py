"""Alerts: listing, by resource too, acknowledging and deleting."""

import pytest

from hly_wire import call, refused, row, run

NT = "/notification/rest"
DEFAULTS = {"orderBy": "TRIGGERED_ON", "order": "ASC", "alertStatus": "ACTIVE",
            "withWrapper": "False"}

CASES = [
    row(call("get_all_alerts"), "GET", NT + "/v1/alerts", query=DEFAULTS),
    row(call("get_all_alerts", 0, 10, "NAME", "DESC", "ACKNOWLEDGED", "disk", True), "GET",
        NT + "/v1/alerts",
        query={"offset": "0", "len": "10", "orderBy": "NAME", "order": "DESC",
               "alertStatus": "ACKNOWLEDGED", "filterText": "disk", "withWrapper": "True"}),
    row(call("acknowledge_alert", ["a1", "a2"]), "POST", NT + "/v1/alerts/ackAlerts",
        body=["a1", "a2"]),
    row(call("acknowledge_alert", []), "POST", NT + "/v1/alerts/ackAlerts"),
    row(call("acknowledge_alert", '["a1"]'), "POST", NT + "/v1/alerts/ackAlerts", body=b'["a1"]'),
    row(call("delete_alert", ["a1"]), "POST", NT + "/v1/alerts/deleteAlerts", body=["a1"]),
    row(call("delete_alert", []), "POST", NT + "/v1/alerts/deleteAlerts"),
    row(call("get_resource_alerts", "job:1"), "GET", NT + "/v1/alerts/resource/job:1",
        query=DEFAULTS),
    row(call("get_resource_alerts", "r1", 5, 5, alert_status="INACTIVE"), "GET",
        NT + "/v1/alerts/resource/r1",
        query=dict(DEFAULTS, offset="5", len="5", alertStatus="INACTIVE")),
]


@pytest.mark.parametrize("case", CASES)
def test_alert_requests(helmary, client, case):
    run(helmary, client, case)


@pytest.mark.parametrize("called", [
    call("get_resource_alerts"),
    call("get_resource_alerts", "r1", filter_text="x"),
    call("acknowledge_alert"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
