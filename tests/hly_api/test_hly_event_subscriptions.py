"""Event subscriptions and their audits."""

import pytest

from sdk import hly_api

from hly_wire import call, refused, row, run

NT = "/notification/rest"

CASES = [
    row(call("get_all_event_subscriptions", "o1", 0, 10, "NAME", "ASC"), "GET", NT + "/v1/eventsub",
        query={"organization": "o1", "offset": "0", "len": "10", "orderBy": "NAME",
               "order": "ASC", "withWrapper": "False"}),
    row(call("create_event_subscription", {"name": "s"}), "PUT",
        NT + "/v1/eventsub/createEventSub", body={"name": "s"}),
    row(call("create_event_subscription", {}), "PUT", NT + "/v1/eventsub/createEventSub",
        body=b"{}"),
    row(call("create_event_subscription", None), "PUT", NT + "/v1/eventsub/createEventSub",
        body=b"{}"),
    row(call("create_event_subscription", "sub"), "PUT", NT + "/v1/eventsub/createEventSub",
        body=b'"sub"'),
    row(call("update_event_subscription", {"id": "s1"}), "POST",
        NT + "/v1/eventsub/updateEventSub", body={"id": "s1"}),
    row(call("update_event_subscription", {}), "POST", NT + "/v1/eventsub/updateEventSub"),
    row(call("update_event_subscription", '{"id":"s1"}'), "POST",
        NT + "/v1/eventsub/updateEventSub", body=b'{"id":"s1"}'),
    row(call("delete_event_subscription", "s1:org"), "POST", NT + "/v1/eventsub/deleteEventSub",
        body=b"s1:org"),
    row(call("event_subscription_acknowledge_error", "s1"), "POST",
        NT + "/v1/eventsub/ackEventSubError", body=b"s1"),
    row(call("get_all_subscription_audits"), "GET", NT + "/v1/externalActions/audits",
        query={"orderBy": "CREATED_TIME", "order": "ASC", "withWrapper": "False"}),
    row(call("get_all_subscription_audits", 5, 25, "NAME", "DESC", True), "GET",
        NT + "/v1/externalActions/audits",
        query={"offset": "5", "len": "25", "orderBy": "NAME", "order": "DESC",
               "withWrapper": "True"}),
]


@pytest.mark.parametrize("case", CASES)
def test_event_subscription_requests(helmary, client, case):
    run(helmary, client, case)


@pytest.mark.parametrize("returned, sent", [
    ({"len_": 25, "offset": 5}, {"len": "25", "offset": "5"}),
    ({"len_": 25, "len": 3}, {"len": "25"}),
    ({"offset": 5}, {"offset": "5"}),
])
def test_audits_move_a_len__entry_to_len(helmary, client, monkeypatch, returned, sent):
    monkeypatch.setattr(hly_api, "get_params", lambda parameters, exclusions: dict(returned))
    helmary.expect_request(NT + "/v1/externalActions/audits").respond_with_json({})
    client.get_all_subscription_audits(len_=25)
    assert helmary.log[0][0].args.to_dict() == sent


@pytest.mark.parametrize("called", [
    call("get_all_event_subscriptions", "o1", 0, 10, "NAME"),
    call("get_all_event_subscriptions", offset=0, len=10, order_by="NAME", order="ASC"),
    call("delete_event_subscription"),
    call("get_all_subscription_audits", len=5),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
