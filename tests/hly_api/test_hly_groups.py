"""Groups and the user reports by group and time frame."""

import pytest

from hly_wire import call, refused, row, run

SC = "/security/rest"
GROUP = {"id": "ops@acme", "label": "Ops"}
REPORT_QUERY = {"offset": "0", "len": "50", "sortField": "NAME", "sortOrder": "ASC",
                "group": "g1", "startTime": "100", "endTime": "200"}

CASES = [
    row(call("create_group", "acme", GROUP), "PUT", SC + "/v1/organization/acme/groups",
        body=GROUP),
    row(call("create_group", "acme", None), "PUT", SC + "/v1/organization/acme/groups",
        body=b"{}"),
    row(call("get_all_groups", "acme"), "GET", SC + "/v1/organization/acme/groups",
        query={"orderBy": "ID", "order": "ASC", "withWrapper": "False"}),
    row(call("get_all_groups", "acme", 0, 10, "NAME", "DESC", "op", True, True), "GET",
        SC + "/v1/organization/acme/groups",
        query={"offset": "0", "len": "10", "orderBy": "NAME", "order": "DESC",
               "filterText": "op", "deleted": "True", "withWrapper": "True"}),
    row(call("get_group", "acme", "g1"), "GET", SC + "/v1/organization/acme/group/g1"),
    row(call("update_group", "acme", "g1", GROUP), "POST", SC + "/v1/organization/acme/group/g1",
        body=GROUP),
    row(call("update_group", "acme", "g1", {}), "POST", SC + "/v1/organization/acme/group/g1"),
    row(call("delete_group", "acme", "g1"), "DELETE", SC + "/v1/organization/acme/group/g1"),
    row(call("delete_groups", "acme", ["g1", "g2"]), "POST",
        SC + "/v1/organization/acme/groups/delete", body=["g1", "g2"]),
    row(call("delete_groups", "acme", []), "POST", SC + "/v1/organization/acme/groups/delete"),
    row(call("get_users_not_belonging_to_group", "acme", 0, 50, "NAME", "ASC", "g1"), "GET",
        SC + "/v1/metrics/acme/usersNotInGroup",
        query={"offset": "0", "len": "50", "sortField": "NAME", "sortOrder": "ASC",
               "group": "g1"}),
    row(call("get_logged_in_users", "acme", 0, 50, "NAME", "ASC", "g1", 100, 200), "GET",
        SC + "/v1/metrics/acme/loggedInUsers", query=REPORT_QUERY),
    row(call("get_user_with_no_login_activity", "acme", 0, 50, "NAME", "ASC", "g1", 100, 200),
        "GET", SC + "/v1/metrics/acme/notLoggedInUsers", query=REPORT_QUERY),
    # The group comes second here, sixth in the two reports above.
    row(call("get_users_created_during_time_frame", "acme", "g1", 0, 50, "NAME", "ASC", 100, 200),
        "GET", SC + "/v1/metrics/acme/usersCreated", query=REPORT_QUERY),
    row(call("get_logged_in_users", "acme", None, None, None, None, None, 300, 200), "GET",
        SC + "/v1/metrics/acme/loggedInUsers", query={"startTime": "300", "endTime": "200"}),
]


@pytest.mark.parametrize("case", CASES)
def test_group_requests(helmary, client, case):
    run(helmary, client, case)


@pytest.mark.parametrize("called", [
    call("get_users_not_belonging_to_group", "acme", 0, 50, "NAME", "ASC"),
    call("get_logged_in_users", "acme", 0, 50, "NAME", "ASC", "g1", 100),
    call("get_users_created_during_time_frame", "acme", "g1", 0, 50, "NAME", "ASC", 100),
    call("get_all_groups"),
    call("get_logged_in_users", "acme", 0, 50, "NAME", "ASC", "g1", 1, 2, with_wrapper=True),
    call("delete_group", "acme"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
