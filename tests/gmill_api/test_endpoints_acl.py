import pytest

from sdk.exceptions import BadRequestError, InternalServerError

from endpoint_wire import call, row, run

ACL = {"resourceId": "p1", "permissions": [{"subjectId": "admin", "actions": ["READ"]}]}

CASES = [
    row(call("get_acl_subjects"), "GET", "/rest/v1/pipelines/subjects", result="json",
        answer={"users": ["admin"], "groups": []}),
    row(call("set_acl_subjects", {"users": ["admin"]}), "POST", "/rest/v1/pipeline/subjects",
        body={"users": ["admin"]}),
    row(call("get_pipeline_acl", "p1"), "GET", "/rest/v1/acl/p1", result="json", answer=ACL),
    row(call("set_pipeline_acl", "p1", ACL), "POST", "/rest/v1/acl/p1", body=ACL),
    row(call("get_pipeline_permissions", "p1"), "GET", "/rest/v1/acl/p1/permissions",
        result="json", answer=[{"subjectId": "admin", "actions": ["READ"]}]),
]


@pytest.mark.parametrize("case", CASES)
def test_acl_requests(engine, client, case):
    run(engine, client, case)


@pytest.mark.parametrize("empty", [{}, "", None])
@pytest.mark.parametrize("method, args, path", [
    ("set_acl_subjects", (), "/rest/v1/pipeline/subjects"),
    ("set_pipeline_acl", ("p1",), "/rest/v1/acl/p1"),
])
def test_an_empty_document_is_posted_without_body(engine, client, method, args, path, empty):
    engine.expect_request(path, method="POST").respond_with_data("")
    getattr(client, method)(*args, empty)
    assert engine.log[0][0].get_data() == b""


@pytest.mark.parametrize("status, error", [(400, BadRequestError), (500, InternalServerError)])
def test_a_refused_update_raises(engine, client, status, error):
    engine.expect_request("/rest/v1/acl/p1", method="POST").respond_with_data("", status=status)
    with pytest.raises(error):
        client.set_pipeline_acl("p1", ACL)
