"""The job catalogue: listing, reading, creating, changing, importing, exporting, deleting."""

import io

import pytest

from sdk import exceptions, hly_api

from hly_wire import call, row, run

JR = "/jobrunner/rest"
FILTERS = ("o1", "NAME", "ASC", False, True, "ord", "ACTIVE", "prod", False, 0, 50, "GATHERMILL")
FILTER_QUERY = {"organization": "o1", "orderBy": "NAME", "order": "ASC", "system": "False",
                "removed": "True", "filterText": "ord", "jobStatus": "ACTIVE",
                "jobLabel": "prod", "rimlet": "False", "offset": "0", "len": "50",
                "executorType": "GATHERMILL", "withWrapper": "False"}

CASES = [
    row(call("return_all_jobs", *FILTERS), "GET", JR + "/v1/jobs", query=FILTER_QUERY),
    row(call("return_all_jobs", *FILTERS, True, "nightly"), "GET", JR + "/v1/jobs",
        query=dict(FILTER_QUERY, withWrapper="True", jobTag="nightly")),
    row(call("get_jobs_count", "o1", False, True), "GET", JR + "/v1/jobs/count",
        query={"organization": "o1", "removed": "False", "system": "True"}),
    row(call("get_jobs", ["j1", "j2"]), "POST", JR + "/v1/jobs", body=["j1", "j2"]),
    row(call("get_jobs", []), "POST", JR + "/v1/jobs"),
    row(call("create_job", {"name": "orders", "pipelineId": "p1"}), "PUT", JR + "/v1/jobs",
        body={"name": "orders", "pipelineId": "p1"}),
    row(call("create_job", body={}), "PUT", JR + "/v1/jobs", body=b"{}"),
    row(call("create_and_start_job_instances", "t1", {"numberOfInstances": 2}), "POST",
        JR + "/v1/job/t1/createAndStartJobInstances", body={"numberOfInstances": 2}),
    row(call("get_job", "j1"), "GET", JR + "/v1/job/j1"),
    row(call("get_job_committed_offsets", "abc"), "GET", JR + "/v1/job/abc/committedOffsets"),
    row(call("update_job", "j1", {"name": "renamed"}), "POST", JR + "/v1/job/j1",
        body={"name": "renamed"}),
    row(call("upgrade_jobs", ["j1", "j2"]), "POST", JR + "/v1/jobs/upgradeJobs",
        body=["j1", "j2"]),
    row(call("delete_job", "j1"), "DELETE", JR + "/v1/job/j1"),
    row(call("delete_job", "j1", 2), "DELETE", JR + "/v2/job/j1"),
    row(call("delete_job", "j1", api_version=0), "DELETE", JR + "/v0/job/j1"),
    row(call("delete_jobs", ["j1", "j2"]), "POST", JR + "/v1/jobs/deleteJobs", body=["j1", "j2"]),
    row(call("delete_jobs", '["j1","j2"]'), "POST", JR + "/v1/jobs/deleteJobs",
        body=b'["j1","j2"]'),
    row(call("duplicate_job", "j1", {"name": "copy", "numberOfCopies": 1}), "POST",
        JR + "/v1/job/j1/duplicate", body={"name": "copy", "numberOfCopies": 1}),
    row(call("export_jobs", ["j1"]), "POST", JR + "/v1/jobs/exportJobs", body=["j1"]),
    row(call("export_jobs", []), "POST", JR + "/v1/jobs/exportJobs"),
    row(call("get_jobs_status", ["j1"]), "POST", JR + "/v1/jobs/status", body=["j1"]),
    row(call("get_jobs_status", []), "POST", JR + "/v1/jobs/status"),
    row(call("get_all_job_tags", "o1"), "GET", JR + "/v1/jobs/tags", query={"organization": "o1"}),
    row(call("get_all_job_tags", "o1", "tag-0", 0, 10, "DESC"), "GET", JR + "/v1/jobs/tags",
        query={"organization": "o1", "parentId": "tag-0", "offset": "0", "len": "10",
               "order": "DESC"}),
]


@pytest.mark.parametrize("case", CASES)
def test_job_catalogue_requests(helmary, client, case):
    run(helmary, client, case)


def test_one_job_path_serves_read_update_and_delete(helmary, client):
    for verb in ("GET", "POST", "DELETE"):
        helmary.expect_ordered_request(JR + "/v1/job/j1", method=verb).respond_with_json({})
    client.get_job("j1")
    client.update_job("j1", {"name": "x"})
    client.delete_job("j1")
    helmary.check_assertions()


class TestDeleteJobVersion:
    def test_none_takes_the_clients_version_at_call_time(self, helmary, client):
        helmary.expect_request(JR + "/v3/job/j1", method="DELETE").respond_with_json({})
        client.api_version = 3
        assert type(client.delete_job("j1", None)) is hly_api.Command
        assert helmary.log[0][0].path == JR + "/v3/job/j1"

    @pytest.mark.parametrize("version, segment", [(0, "v0"), ("", "v"), (False, "vFalse"),
                                                  ("2", "v2")])
    def test_any_other_value_goes_in_as_given(self, helmary, client, version, segment):
        path = "{}/{}/job/j1".format(JR, segment)
        helmary.expect_request(path, method="DELETE").respond_with_json({})
        client.delete_job("j1", version)
        assert helmary.log[0][0].path == path

    def test_a_given_version_goes_in_as_one_encoded_segment(self, helmary, client):
        helmary.expect_request(JR + "/v1/job/other#/job/j1", method="DELETE").respond_with_json({})
        client.delete_job("j1", api_version="1/job/other#")
        assert [entry[0].environ["REQUEST_URI"] for entry in helmary.log] == [
            JR + "/v1%2Fjob%2Fother%23/job/j1"]

    def test_a_lone_surrogate_in_a_given_version_raises_before_sending(self, helmary, client):
        with pytest.raises(UnicodeEncodeError):
            client.delete_job("j1", api_version="\ud800")
        assert helmary.log == []

    def test_the_id_goes_in_as_one_encoded_segment(self, helmary, client):
        helmary.expect_request(JR + "/v1/job/a/b?c", method="DELETE").respond_with_json({})
        client.delete_job("a/b?c")
        assert helmary.log[0][0].environ["REQUEST_URI"] == JR + "/v1/job/a%2Fb%3Fc"

    @pytest.mark.parametrize("job_id", ["..", "."])
    def test_a_dot_segment_id_is_refused_before_sending(self, helmary, client, job_id):
        with pytest.raises(ValueError):
            client.delete_job(job_id)
        assert helmary.log == []

    def test_errors_are_mapped(self, helmary, client):
        helmary.expect_request(JR + "/v1/job/j1", method="DELETE").respond_with_json(
            {"ISSUES": [{"code": "JOBRUNNER_104", "message": "Job is running"}]}, status=400)
        with pytest.raises(exceptions.JobRunnerError) as raised:
            client.delete_job("j1")
        assert (raised.value.code, raised.value.message) == ("JOBRUNNER_104", "Job is running")


class TestImportJobs:
    ARCHIVE = b"PK\x03\x04 jobs archive \x00\xff"

    def test_uploads_the_file_as_the_one_part_with_the_flags_in_the_query(self, helmary, client):
        helmary.expect_request(JR + "/v1/jobs/importJobs", method="POST").respond_with_json([])
        archive = io.BytesIO(self.ARCHIVE)
        command = client.import_jobs(archive)
        assert type(command) is hly_api.Command and command.response.json() == []
        request = helmary.log[0][0]
        assert request.args.to_dict() == {
            "updatePipelineRefs": "True", "updateNumInstances": "False",
            "updateRuntimeParameters": "False", "updateLabels": "False",
            "updateMigrateOffsets": "True"}
        assert request.mimetype == "multipart/form-data"
        assert list(request.files) == ["file"] and request.form.to_dict() == {}
        assert request.files["file"].read() == self.ARCHIVE
        assert request.headers["X-Requested-By"] == "qrn"
        assert not archive.closed

    def test_flags_given_by_keyword(self, helmary, client):
        helmary.expect_request(JR + "/v1/jobs/importJobs", method="POST").respond_with_json([])
        client.import_jobs(io.BytesIO(b"zip"), update_labels=True, update_migrate_offsets=False,
                           update_pipeline_refs=None)
        assert helmary.log[0][0].args.to_dict() == {
            "updateNumInstances": "False", "updateRuntimeParameters": "False",
            "updateLabels": "True", "updateMigrateOffsets": "False"}

    def test_the_session_keeps_its_json_content_type(self, helmary, client):
        helmary.expect_request(JR + "/v1/jobs/importJobs", method="POST").respond_with_json([])
        helmary.expect_request(JR + "/v1/jobs", method="POST").respond_with_json([])
        client.import_jobs(io.BytesIO(b"zip"))
        client.get_jobs(["j1"])
        assert client.session.headers["content-type"] == "application/json"
        assert helmary.log[1][0].headers["Content-Type"] == "application/json"

    def test_a_dropped_connection_resends_the_whole_archive(self, dropping_server):
        server = dropping_server(drops=1)
        client = hly_api.ApiClient(server.url, "u", "p")
        archive = io.BytesIO(b"head" + self.ARCHIVE)
        archive.read(4)
        client.import_jobs(archive)
        assert len(server.requests) == 2
        for request in server.requests:
            assert request.startswith(b"POST /jobrunner/rest/v1/jobs/importJobs?")
            assert self.ARCHIVE in request and b"head" not in request
        assert client.connection_pool_disabled is True


def test_job_runner_errors_reach_the_caller(helmary, client):
    helmary.expect_request(JR + "/v1/jobs", method="PUT").respond_with_json(
        {"ISSUES": [{"code": "JOBRUNNER_01", "message": "bad job"}]}, status=400)
    with pytest.raises(exceptions.JobRunnerError) as raised:
        client.create_job({"name": "x"})
    assert raised.value.message == "bad job"
