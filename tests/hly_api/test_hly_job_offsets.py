"""Job offsets (reset, upload as a file or as JSON) and job policies."""

import io

import pytest
from werkzeug import Response

from sdk import hly_api

from hly_wire import call, row, run

JR = "/jobrunner/rest"

CASES = [
    row(call("update_job_policies", {"retries": 3}), "POST", JR + "/v1/jobPolicy",
        body={"retries": 3}),
    row(call("update_job_policies", {"retries": 3}, "o1"), "POST", JR + "/v1/jobPolicy",
        query={"organization": "o1"}, body={"retries": 3}),
    row(call("update_job_policies", {}, organization="o1"), "POST", JR + "/v1/jobPolicy",
        query={"organization": "o1"}),
    row(call("get_job_policies", "j1"), "GET", JR + "/v1/jobPolicy/j1"),
    row(call("get_job_policies", "j1", "o1"), "GET", JR + "/v1/jobPolicy/j1",
        query={"organization": "o1"}),
    row(call("reset_jobs_offset", ["j1", "j2"]), "POST", JR + "/v1/jobs/resetOffset",
        body=["j1", "j2"]),
    row(call("reset_jobs_offset", []), "POST", JR + "/v1/jobs/resetOffset"),
    row(call("upload_job_offset_as_json", "j1", {"offsets": {"0": "42"}}), "POST",
        JR + "/v1/job/j1/uploadOffsetAsJson", body={"offsets": {"0": "42"}}),
    row(call("upload_job_offset_as_json", "j1", '{"offsets": {}}'), "POST",
        JR + "/v1/job/j1/uploadOffsetAsJson", body=b'{"offsets": {}}'),
    row(call("upload_job_offset_as_json", "j1", {}), "POST",
        JR + "/v1/job/j1/uploadOffsetAsJson"),
]


@pytest.mark.parametrize("case", CASES)
def test_offset_and_policy_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_version_is_read_at_each_call(helmary, client):
    helmary.expect_request(JR + "/v1/jobs/resetOffset", method="POST").respond_with_json({})
    helmary.expect_request(JR + "/v4/jobs/resetOffset", method="POST").respond_with_json({})
    client.reset_jobs_offset(["j1"])
    client.api_version = 4
    client.reset_jobs_offset(["j1"])
    assert [entry[0].path for entry in helmary.log] == [JR + "/v1/jobs/resetOffset",
                                                         JR + "/v4/jobs/resetOffset"]


class TestUploadJobOffset:
    OFFSETS = b'{"version": 2, "offsets": {"$com.kestrune.pollsource.offset$": "7"}}'

    def test_sends_the_file_as_the_one_multipart_part(self, helmary, client):
        login = Response("{}", content_type="application/json")
        login.set_cookie("KQ-SSO-LOGIN", "tok-9")
        helmary.expect_request("/security/public-rest/v1/authentication/login",
                               method="POST").respond_with_response(login)
        helmary.expect_request(JR + "/v1/job/j1/uploadOffset",
                               method="POST").respond_with_json({"done": True})
        client.login()
        offsets = io.BytesIO(self.OFFSETS)
        command = client.upload_job_offset("j1", offsets)
        assert type(command) is hly_api.Command and command.response.json() == {"done": True}
        request = helmary.log[1][0]
        assert request.query_string == b""
        assert request.mimetype == "multipart/form-data"
        assert "application/json" not in request.headers["Content-Type"]
        assert list(request.files) == ["file"] and request.form.to_dict() == {}
        assert request.files["file"].read() == self.OFFSETS
        assert request.headers["X-KQ-User-Auth-Token"] == "tok-9"
        assert request.headers["X-Requested-By"] == "qrn"
        assert client.session.headers["content-type"] == "application/json"
        assert not offsets.closed

    def test_a_dropped_connection_resends_the_whole_file(self, dropping_server, tmp_path):
        server = dropping_server(drops=1)
        client = hly_api.ApiClient(server.url, "u", "p")
        path = tmp_path / "offsets.json"
        path.write_bytes(self.OFFSETS)
        with open(path, "rb") as offsets:
            client.upload_job_offset("j1", offsets)
        assert len(server.requests) == 2
        for request in server.requests:
            assert request.startswith(b"POST /jobrunner/rest/v1/job/j1/uploadOffset HTTP/1.1")
            assert request.count(self.OFFSETS) == 1
