import pytest

from sdk.exceptions import BadRequestError

from endpoint_wire import call, row, run

CONFIG = {"pipelineId": "p1", "stages": []}

CASES = [
    row(call("get_pipeline_committed_offsets", "p1"), "GET",
        "/rest/v1/pipeline/p1/committedOffsets", query={"rev": "0"}),
    row(call("get_pipeline_committed_offsets", "p1", rev=3), "GET",
        "/rest/v1/pipeline/p1/committedOffsets", query={"rev": "3"}),
    row(call("update_pipeline_committed_offsets", "p1"), "POST",
        "/rest/v1/pipeline/p1/committedOffsets", query={"rev": "0"}),
    row(call("update_pipeline_committed_offsets", "p1", body={}), "POST",
        "/rest/v1/pipeline/p1/committedOffsets", query={"rev": "0"}),
    row(call("update_pipeline_committed_offsets", "p1", 2, {"offsets": {"a": "1"}}), "POST",
        "/rest/v1/pipeline/p1/committedOffsets", query={"rev": "2"},
        body={"offsets": {"a": "1"}}),
    row(call("reset_origin_offset", "p1"), "POST", "/rest/v1/pipeline/p1/resetOffset",
        query={"rev": "0"}),
    row(call("get_pipeline_configuration", "p1"), "GET", "/rest/v1/pipeline/p1",
        query={"rev": "0", "get": "pipeline"}, result="json", answer=CONFIG),
    row(call("get_pipeline_configuration", "p1", 1, "info"), "GET", "/rest/v1/pipeline/p1",
        query={"rev": "1", "get": "info"}, result="json", answer=CONFIG),
    row(call("update_pipeline_configuration", "p1", CONFIG), "POST", "/rest/v1/pipeline/p1",
        query={"rev": "0"}, body=CONFIG, result="json", answer=CONFIG),
    row(call("update_pipeline_configuration", "p1", CONFIG, 2, "nightly"), "POST",
        "/rest/v1/pipeline/p1", query={"rev": "2", "description": "nightly"}, body=CONFIG,
        result="json", answer=CONFIG),
    row(call("get_pipeline_rules", "p1"), "GET", "/rest/v1/pipeline/p1/rules",
        query={"rev": "0"}),
    row(call("update_pipeline_rules", "p1", {"metricsRuleDefinitions": []}, 1), "POST",
        "/rest/v1/pipeline/p1/rules", query={"rev": "1"}, body={"metricsRuleDefinitions": []}),
    row(call("get_pipeline_history", "p1"), "GET", "/rest/v1/pipeline/p1/history",
        query={"rev": "0"}, result="json", answer=[{"status": "STOPPED"}]),
    row(call("get_pipeline_error_messages", "p1", "origin_1"), "GET",
        "/rest/v1/pipeline/p1/errorMessages",
        query={"stageInstanceName": "origin_1", "rev": "0", "size": "10", "rimlet": "False"}),
    row(call("get_pipeline_error_messages", "p1", "origin_1", 2, 50, True), "GET",
        "/rest/v1/pipeline/p1/errorMessages",
        query={"stageInstanceName": "origin_1", "rev": "2", "size": "50", "rimlet": "True"}),
]


@pytest.mark.parametrize("case", CASES)
def test_configuration_requests(engine, client, case):
    run(engine, client, case)


def test_the_id_never_reaches_the_query(engine, client):
    engine.expect_request("/rest/v1/pipeline/a b", method="GET").respond_with_json({})
    client.get_pipeline_configuration("a b")
    assert engine.log[0][0].environ["REQUEST_URI"] == "/rest/v1/pipeline/a%20b?rev=0&get=pipeline"


def test_an_error_answer_is_raised_not_decoded(engine, client):
    engine.expect_request("/rest/v1/pipeline/p1", method="POST").respond_with_json(
        {"message": "invalid"}, status=400)
    with pytest.raises(BadRequestError):
        client.update_pipeline_configuration("p1", CONFIG)
