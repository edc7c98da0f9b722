"""The event log of a caller-chosen app, releases and distributions."""

import pytest

from sdk import zorith_api

from zorith_wire import call, refused, row, run

CASES = [
    row(call("get_event_log", "security"), "GET", "/api/security/v3/eventlog"),
    row(call("get_event_log", "jobrunner", 10, 2, 50, "true", "login", None, True, False),
        "GET", "/api/jobrunner/v3/eventlog",
        query={"offset": "10", "pageNumber": "2", "pageSize": "50", "paged": "true",
               "search": "login", "unpaged": "False", "sort.unsorted": "True"}),
    row(call("get_event_log", app_name="security", sort_sorted=False), "GET",
        "/api/security/v3/eventlog", query={"sort.sorted": "False"}),
    row(call("get_event_log_for_an_event", "security", "e-17"), "GET",
        "/api/security/v3/eventlog/e-17"),
    row(call("get_event_log_for_an_event", "security", "e-17", pageNumber=1, sort_sorted=True),
        "GET", "/api/security/v3/eventlog/e-17", query={"pageNumber": "1", "sort.sorted": "True"}),
    row(call("return_all_releases"), "GET", "/api/entitlements/v3/releases",
        query={"verify": "True"}),
    row(call("get_distribution", "abc", "linux"), "GET", "/api/entitlements/v3/releases/abc",
        query={"distributionKey": "abc", "platform": "linux"}),
    row(call("get_distribution", "abc", None), "GET", "/api/entitlements/v3/releases/abc",
        query={"distributionKey": "abc"}),
]


@pytest.mark.parametrize("case", CASES)
def test_event_log_and_release_requests(zorith, client, case):
    run(zorith, client, case)


@pytest.mark.parametrize("called, exclusions", [
    (call("get_event_log", "security"), ("self", "app_name", "sort_sorted", "sort_unsorted")),
    (call("get_event_log_for_an_event", "security", "e1"),
     ("self", "event_id", "app_name", "sort_sorted", "sort_unsorted")),
    (call("get_distribution", "abc", "linux"), ("self", "distribution_key", "platform")),
])
def test_what_get_params_is_handed_and_what_is_set_after(zorith, client, monkeypatch, called,
                                                          exclusions):
    handed = []

    def get_params(parameters, exclusions):
        handed.append((parameters, exclusions))
        return {"fromGetParams": 1}

    sent = []
    monkeypatch.setattr(zorith_api, "get_params", get_params)
    monkeypatch.setattr(zorith_api.ApiClient, "_get",
                        lambda self, app, endpoint, params=None: sent.append(params))
    method, args, kwargs = called
    getattr(client, method)(*args, **kwargs)
    parameters, given = handed[0]
    assert given == exclusions
    assert parameters["self"] is client and set(exclusions) <= set(parameters)
    if method == "get_distribution":
        assert sent == [{"fromGetParams": 1, "distributionKey": "abc", "platform": "linux"}]
    else:  # both sort keys are set, also when None
        assert sent == [{"fromGetParams": 1, "sort.sorted": None, "sort.unsorted": None}]


@pytest.mark.parametrize("app, prefix", [
    ("my app", "/api/my%20app/"),
    ("security/../admin", "/api/security%2F..%2Fadmin/"),
    ("a?b#c", "/api/a%3Fb%23c/"),
])
def test_the_callers_app_is_one_segment(zorith, client, app, prefix):
    zorith.expect_request("/api/" + app + "/v3/eventlog").respond_with_json({})
    client.get_event_log(app)
    assert zorith.log[0][0].environ["REQUEST_URI"].startswith(prefix)


@pytest.mark.parametrize("called", [
    call("get_event_log", "."), call("get_event_log", ".."),
    call("get_event_log_for_an_event", "..", "e1"),
    call("get_event_log_for_an_event", "security", ".."),
    call("get_distribution", ".", "linux"),
])
def test_dot_app_or_id_is_refused_and_the_token_stays_home(zorith, client, called):
    client.login()
    refused(zorith, client, called, ValueError)


@pytest.mark.parametrize("called", [
    call("get_event_log"), call("get_event_log_for_an_event", "security"),
    call("get_distribution", "abc"), call("return_all_releases", True),
    call("get_event_log", "security", page=1),
])
def test_arguments_that_do_not_bind_send_nothing(zorith, client, called):
    refused(zorith, client, called)
