"""Pipeline commits: committing, reading, history, saving, publishing, drafts, deletion."""

import pytest

from sdk import hly_api, utils

from hly_wire import call, refused, row, run

SP = "/pipelinestore/rest"
DOC = {"pipelineConfig": {"title": "orders"}}

CASES = [
    row(call("commit_pipeline"), "PUT", SP + "/v1/pipelines",
        query={"executionMode": "STANDALONE"}, body=b"{}"),
    row(call("commit_pipeline", "o1", True, "BATCH", "t1", False, True, "REGULAR", DOC), "PUT",
        SP + "/v1/pipelines",
        query={"organization": "o1", "newPipeline": "True", "executionMode": "BATCH",
               "templateCommitId": "t1", "importPipeline": "False", "fragment": "True",
               "pipelineType": "REGULAR"}, body=DOC),
    row(call("commit_pipeline", execution_mode=None, body=DOC), "PUT", SP + "/v1/pipelines",
        body=DOC),
    row(call("get_pipeline_commit", "c1"), "GET", SP + "/v1/pipelineCommit/c1"),
    row(call("get_pipeline_commits", "p1"), "GET", SP + "/v1/pipeline/p1/log",
        query={"order": "ASC", "withWrapper": "False"}),
    row(call("get_pipeline_commits", "p1", "o1", 0, 20, "DESC", True, True), "GET",
        SP + "/v1/pipeline/p1/log",
        query={"organization": "o1", "offset": "0", "len": "20", "order": "DESC",
               "onlyPublished": "True", "withWrapper": "True"}),
    row(call("get_pipelines_commit", ["c1", "c2"]), "POST", SP + "/v1/pipelineCommit",
        body=["c1", "c2"]),
    row(call("get_pipelines_commit", []), "POST", SP + "/v1/pipelineCommit"),
    row(call("get_pipelines_commit", '["c1"]'), "POST", SP + "/v1/pipelineCommit",
        body=b'["c1"]'),
    row(call("get_latest_pipeline_commit", "p1"), "GET", SP + "/v1/pipeline/p1/latest"),
    row(call("get_latest_pipeline_commit", "p1", "admin", False), "GET",
        SP + "/v1/pipeline/p1/latest", query={"user": "admin", "onlyPublished": "False"}),
    row(call("save_pipeline_commit", "c1"), "POST", SP + "/v1/pipelineCommit/c1"),
    row(call("save_pipeline_commit", "c1", True, False, DOC), "POST", SP + "/v1/pipelineCommit/c1",
        query={"validate": "True", "includeLibraryDefinitions": "False"}, body=DOC),
    row(call("publish_pipeline_commit", "c1"), "POST", SP + "/v1/pipelineCommit/c1/publish"),
    row(call("publish_pipeline_commit", "c1", "first cut"), "POST",
        SP + "/v1/pipelineCommit/c1/publish", query={"commitMessage": "first cut"}),
    row(call("create_pipeline_draft", "c1"), "POST", SP + "/v1/pipelineCommit/c1/createDraft"),
    row(call("create_pipeline_draft", "c1", "g1", "3.19.0"), "POST",
        SP + "/v1/pipelineCommit/c1/createDraft",
        query={"authoringGmillId": "g1", "authoringGmillVersion": "3.19.0"}),
    row(call("delete_pipeline_commit", "c1"), "DELETE", SP + "/v1/pipelineCommit/c1"),
]


@pytest.mark.parametrize("case", CASES)
def test_pipeline_commit_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_version_is_read_at_each_call(helmary, client):
    helmary.expect_request(SP + "/v2/pipelineCommit/c1").respond_with_json({})
    client.api_version = 2
    client.get_pipeline_commit("c1")
    assert helmary.log[0][0].path == SP + "/v2/pipelineCommit/c1"


def test_one_commit_path_serves_read_save_and_delete(helmary, client):
    for verb in ("GET", "POST", "DELETE"):
        helmary.expect_ordered_request(SP + "/v1/pipelineCommit/c1", method=verb) \
            .respond_with_json({})
    client.get_pipeline_commit("c1")
    client.save_pipeline_commit("c1", body=DOC)
    client.delete_pipeline_commit("c1")
    helmary.check_assertions()


def test_the_execution_mode_default_is_fixed_when_the_class_is_made(monkeypatch, helmary,
                                                                    client):
    defaults = hly_api.ApiClient.commit_pipeline.__defaults__
    assert defaults[2] is utils.GMILL_DEFAULT_EXECUTION_MODE
    assert defaults[:2] + defaults[3:] == (None,) * 7
    monkeypatch.setattr(hly_api, "GMILL_DEFAULT_EXECUTION_MODE", "EDGE")
    helmary.expect_request(SP + "/v1/pipelines", method="PUT").respond_with_json({})
    client.commit_pipeline()
    assert helmary.log[0][0].args.to_dict() == {"executionMode": "STANDALONE"}
    assert hly_api.ApiClient.commit_pipeline.__defaults__ == defaults


@pytest.mark.parametrize("called", [
    call("delete_pipeline_commit", commit_id="c1"),
    call("get_pipeline_commit"),
    call("get_pipelines_commit"),
    call("commit_pipeline", None, None, None, None, None, None, None, None, None),
    call("get_pipeline_commits", "p1", sort_field="NAME"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
