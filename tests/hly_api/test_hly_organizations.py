"""Organisations and their configurations."""

import pytest

from hly_wire import call, refused, row, run

SC = "/security/rest"
ORG = {"id": "acme", "name": "Acme"}

CASES = [
    row(call("create_organization", ORG), "PUT", SC + "/v1/organizations", body=ORG),
    row(call("create_organization", {}), "PUT", SC + "/v1/organizations", body=b"{}"),
    row(call("update_organization", "acme", ORG), "POST", SC + "/v1/organization/acme", body=ORG),
    row(call("update_organization", "acme", {}), "POST", SC + "/v1/organization/acme"),
    row(call("get_all_organizations"), "GET", SC + "/v1/organizations",
        query={"orderBy": "ID", "order": "ASC", "withWrapper": "False"}),
    row(call("get_all_organizations", 0, 10, "NAME", "DESC", True, "ac", True), "GET",
        SC + "/v1/organizations",
        query={"offset": "0", "len": "10", "orderBy": "NAME", "order": "DESC", "active": "True",
               "filterText": "ac", "withWrapper": "True"}),
    row(call("get_all_organizations", orderBy="NAME", filterText="x"), "GET",
        SC + "/v1/organizations",
        query={"orderBy": "NAME", "order": "ASC", "filterText": "x", "withWrapper": "False"}),
    row(call("get_organization_configuration", "acme"), "GET",
        SC + "/v1/organization/acme/configs"),
    row(call("update_organization_configuration", "acme", {"k": "v"}), "POST",
        SC + "/v1/organization/acme/configs", body={"k": "v"}),
    row(call("update_organization_configuration", "acme", {}), "POST",
        SC + "/v1/organization/acme/configs"),
    row(call("get_organization_global_configurations"), "GET",
        SC + "/v1/organizations/globalConfigs"),
    row(call("update_organization_global_configurations", {"k": "v"}), "POST",
        SC + "/v1/organizations/globalConfigs", body={"k": "v"}),
]


@pytest.mark.parametrize("case", CASES)
def test_organization_requests(helmary, client, case):
    run(helmary, client, case)


@pytest.mark.parametrize("called", [
    call("get_all_organizations", order_by="NAME"),
    call("get_all_organizations", filter_text="x"),
    call("get_all_organizations", len_=5),
    call("get_all_organizations", 0, 1, 2, 3, 4, 5, 6, 7),
    call("get_organization_global_configurations", "acme"),
    call("update_organization", "acme"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
