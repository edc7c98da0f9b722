"""Login and action audits, user actions, login lists and active sessions."""

import pytest

from hly_wire import call, refused, row, run

SC = "/security/rest"
ORG_PATH = SC + "/v1/organization/acme"
PAGED = {"offset": "0", "len": "20", "sortField": "NAME", "sortOrder": "ASC",
         "withWrapper": "True"}
DEFAULT_TIMES = {"startTime": "0", "endTime": "-1"}

CASES = [
    row(call("get_all_login_audits", "acme"), "GET", SC + "/v1/metrics/acme/loginAudits",
        query=DEFAULT_TIMES),
    row(call("get_all_login_audits", "acme", len_=50), "GET", SC + "/v1/metrics/acme/loginAudits",
        query=dict(DEFAULT_TIMES, len="50")),
    row(call("get_all_action_audits", "acme", 0, 10, "TIME", "DESC", 5, 9), "GET",
        SC + "/v1/metrics/acme/actionAudits",
        query={"offset": "0", "len": "10", "sortField": "TIME", "sortOrder": "DESC",
               "startTime": "5", "endTime": "9"}),
    # The user id comes first, the organisation first in the path.
    row(call("get_all_user_actions_for_user", "u7", "acme"), "GET",
        ORG_PATH + "/user/u7/listActions", query={"sortField": "TIME", "withWrapper": "False"}),
    row(call("get_all_user_actions_for_user", "u7", "acme", 0, 20, "NAME", "ASC", True), "GET",
        ORG_PATH + "/user/u7/listActions", query=PAGED),
    row(call("get_all_user_actions_for_org", "acme"), "GET", ORG_PATH + "/users/listActions",
        query={"sortField": "TIME", "withWrapper": "False"}),
    row(call("get_all_user_actions_requested_by_user", "u7", "acme"), "GET",
        ORG_PATH + "/user/u7/listActionsRequested",
        query={"sortField": "TIME", "withWrapper": "False"}),
    row(call("get_all_login_audits_for_user", "u7", "acme"), "GET",
        ORG_PATH + "/user/u7/listLogins", query={"withWrapper": "False"}),
    row(call("get_all_login_audits_for_user", "u7", "acme", 0, 20, "NAME", "ASC", True), "GET",
        ORG_PATH + "/user/u7/listLogins", query=PAGED),
    row(call("get_all_login_audits_for_org", "acme"), "GET", ORG_PATH + "/users/listLogins",
        query={"withWrapper": "False"}),
    row(call("get_all_active_user_sessions_for_org", "acme"), "GET", SC + "/v1/sessions/acme/active",
        query={"sortField": "EXPIRY_TIME", "sortOrder": "DESC", "withWrapper": "False"}),
    row(call("get_all_active_user_sessions_for_all_orgs"), "GET", SC + "/v1/sessions/active",
        query={"sortField": "EXPIRY_TIME", "sortOrder": "DESC", "withWrapper": "False"}),
    row(call("get_all_active_user_sessions_for_all_orgs", 0, 20, "NAME", "ASC", True), "GET",
        SC + "/v1/sessions/active", query=PAGED),
]


@pytest.mark.parametrize("case", CASES)
def test_audit_requests(helmary, client, case):
    run(helmary, client, case)


def test_ids_given_by_keyword_still_fill_the_path_in_its_order(helmary, client):
    helmary.expect_request(ORG_PATH + "/user/u7/listLogins").respond_with_json([])
    client.get_all_login_audits_for_user(org_id="acme", user_id="u7")
    assert helmary.log[0][0].path == ORG_PATH + "/user/u7/listLogins"


@pytest.mark.parametrize("called", [
    call("get_all_login_audits"),
    call("get_all_login_audits", "acme", len=5),
    call("get_all_action_audits", "acme", with_wrapper=True),
    call("get_all_user_actions_for_user", "u7"),
    call("get_all_active_user_sessions_for_all_orgs", "acme", 0, 20, "NAME", "ASC", True),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
