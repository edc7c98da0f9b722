"""Data SLAs."""

import pytest

from hly_wire import call, refused, row, run

SL = "/sla/rest/v1/dataSlas"

CASES = [
    row(call("add_data_sla", {"name": "fresh", "threshold": 5}), "PUT", SL,
        body={"name": "fresh", "threshold": 5}),
    row(call("add_data_sla", {}), "PUT", SL, body=b"{}"),
    row(call("add_data_sla", None), "PUT", SL, body=b"{}"),
    row(call("get_data_sla", "o1", "tc1"), "GET", SL,
        query={"organization": "o1", "topologyCommitId": "tc1"}),
    row(call("activate_data_sla", ["s1", "s2"]), "POST", SL + "/activateSlas", body=["s1", "s2"]),
    row(call("activate_data_sla", []), "POST", SL + "/activateSlas"),
    row(call("deactivate_data_sla", ["s1", "s2"]), "POST", SL + "/deactivateSlas",
        body=["s1", "s2"]),
    row(call("deactivate_data_sla", []), "POST", SL + "/deactivateSlas"),
    row(call("delete_data_sla", ["s1", "s2"]), "POST", SL + "/deleteSlas", body=["s1", "s2"]),
    row(call("delete_data_sla", []), "POST", SL + "/deleteSlas"),
]


@pytest.mark.parametrize("case", CASES)
def test_data_sla_requests(helmary, client, case):
    run(helmary, client, case)


@pytest.mark.parametrize("called", [
    call("get_data_sla", "o1"),
    call("add_data_sla"),
    call("delete_data_sla", ["s1"], ["s2"]),
])
def test_every_argument_is_required(helmary, client, called):
    refused(helmary, client, called)
