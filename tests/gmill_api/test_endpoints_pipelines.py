import json

import pytest
from requests.exceptions import HTTPError

from sdk import gmill_api
from sdk.exceptions import BadRequestError, InternalServerError

from endpoint_wire import call, record_commands, row, run

CASES = [
    row(call("update_pipeline", "p1", {"title": "orders"}), "POST", "/rest/v1/pipeline/p1",
        query={"rev": "0"}, body={"title": "orders"}),
    row(call("update_pipeline", "p1", {}, 2, "new"), "POST", "/rest/v1/pipeline/p1",
        query={"rev": "2", "description": "new"}),
    row(call("get_all_pipeline_configuration_info"), "GET", "/rest/v1/pipelines",
        query={"len": "-1", "orderBy": "NAME", "order": "ASC"}),
    row(call("get_all_pipeline_configuration_info", "ord", "prod", 20, 10, "LAST_MODIFIED",
             "DESC", True), "GET", "/rest/v1/pipelines",
        query={"filterText": "ord", "label": "prod", "offset": "20", "len": "10",
               "orderBy": "LAST_MODIFIED", "order": "DESC", "includeStatus": "True"}),
    row(call("create_fragment", "frag"), "PUT", "/rest/v1/fragment/frag"),
    row(call("create_fragment", "frag", "d", True, "BATCH", '{"stages": []}'), "PUT",
        "/rest/v1/fragment/frag",
        query={"description": "d", "draft": "True", "executionMode": "BATCH"},
        body=b'{"stages": []}'),
    row(call("create_pipeline", "orders"), "PUT", "/rest/v1/pipeline/orders",
        query={"pipelineType": "GATHERMILL"}, body={}),
    row(call("create_pipeline", "orders", "daily", True, False, "MORPHEL"), "PUT",
        "/rest/v1/pipeline/orders",
        query={"description": "daily", "autoGeneratePipelineId": "True", "draft": "False",
               "pipelineType": "MORPHEL"}, body={}),
    row(call("delete_pipeline", "p1"), "DELETE", "/rest/v1/pipeline/p1"),
    row(call("start_pipeline", "p1"), "POST", "/rest/v1/pipeline/p1/start", query={"rev": "0"},
        result=("StartPipelineCommand", ())),
    row(call("start_pipeline", "p1", 4, {"RATE": 5}), "POST", "/rest/v1/pipeline/p1/start",
        query={"rev": "4"}, body={"RATE": 5}, result=("StartPipelineCommand", ())),
    row(call("start_pipeline", "p1", runtime_parameters={}), "POST",
        "/rest/v1/pipeline/p1/start", query={"rev": "0"}, result=("StartPipelineCommand", ())),
    row(call("stop_pipeline", "p1", 3), "POST", "/rest/v1/pipeline/p1/stop", query={"rev": "3"},
        result=("StopPipelineCommand", ())),
    row(call("force_stop_pipeline", "p1", 3), "POST", "/rest/v1/pipeline/p1/forceStop",
        query={"rev": "3"}, result=("StopPipelineCommand", ())),
]


@pytest.mark.parametrize("case", CASES)
def test_pipeline_requests(engine, client, monkeypatch, case):
    record_commands(monkeypatch)
    run(engine, client, case)


class TestCreatePipelineVersionSwitch:
    @pytest.fixture
    def handed(self, monkeypatch):
        """What create_pipeline hands get_params, while the real helper builds the query."""
        calls = []

        def spy(parameters, exclusions):
            calls.append((dict(parameters), exclusions))
            return real(parameters=parameters, exclusions=exclusions)

        real = gmill_api.get_params
        monkeypatch.setattr(gmill_api, "get_params", spy)
        return calls

    @pytest.mark.parametrize("version, name, query_name", [
        ("2.4.9.9", "auto_generate_name", "autoGenerateName"),
        ("2.4", "auto_generate_name", "autoGenerateName"),
        ("2.5.0.0", "auto_generate_pipeline_id", "autoGeneratePipelineId"),
        ("2.5", "auto_generate_pipeline_id", "autoGeneratePipelineId"),
        ("3.1.0", "auto_generate_pipeline_id", "autoGeneratePipelineId"),
    ])
    def test_the_flag_travels_under_the_engine_s_name(self, engine, client, handed, version, name,
                                                      query_name):
        client.version = version
        engine.expect_request("/rest/v1/pipeline/orders", method="PUT").respond_with_data("")
        client.create_pipeline("orders", auto_generate_pipeline_id=False)

        (parameters, exclusions), = handed
        other = ({"auto_generate_name", "auto_generate_pipeline_id"} - {name}).pop()
        assert parameters[name] is False and other not in parameters
        assert exclusions == ("self", "pipeline_title")
        assert engine.log[0][0].args.to_dict() == {query_name: "False",
                                                   "pipelineType": "GATHERMILL"}

    def test_defaults_are_handed_on(self, engine, client, handed):
        engine.expect_request("/rest/v1/pipeline/orders", method="PUT").respond_with_data("")
        client.create_pipeline("orders")
        (parameters, _), = handed
        assert parameters == {"auto_generate_pipeline_id": None, "description": None,
                              "draft": None, "pipeline_title": "orders",
                              "pipeline_type": "GATHERMILL", "self": client}

    def test_the_version_is_read_at_every_call(self, engine, client, handed):
        engine.expect_request("/rest/v1/pipeline/orders", method="PUT").respond_with_data("")
        client.create_pipeline("orders")
        client.version = "2.1.0"
        client.create_pipeline("orders")
        assert ["auto_generate_pipeline_id" in p for p, _ in handed] == [True, False]

    def test_a_failing_version_sends_nothing(self, engine, client, monkeypatch):
        def broken(version):
            raise ValueError(version)

        monkeypatch.setattr(gmill_api, "Version", broken)
        with pytest.raises(ValueError):
            client.create_pipeline("orders")
        assert engine.log == []


class TestCreateFragment:
    def test_the_body_goes_out_as_given_and_stays_out_of_the_query(self, engine, client):
        engine.expect_request("/rest/v1/fragment/frag", method="PUT").respond_with_data("")
        client.create_fragment("frag", body=b"\x00raw")
        request = engine.log[0][0]
        assert request.get_data() == b"\x00raw"
        assert request.query_string == b""
        assert request.headers["Content-Type"] == "application/json"

    def test_a_text_body_is_sent_as_utf8(self, engine, client):
        engine.expect_request("/rest/v1/fragment/frag", method="PUT").respond_with_data("")
        client.create_fragment("frag", body='{"title": "Zürich"}')
        assert engine.log[0][0].get_data() == '{"title": "Zürich"}'.encode()


def test_create_pipeline_title_is_only_in_the_path(engine, client):
    engine.expect_request("/rest/v1/pipeline/my orders/x", method="PUT").respond_with_data("")
    client.create_pipeline("my orders/x")
    request = engine.log[0][0]
    assert request.environ["REQUEST_URI"] == "/rest/v1/pipeline/my%20orders%2Fx?pipelineType=GATHERMILL"
    assert json.loads(request.get_data()) == {}


def test_start_command_holds_the_start_answer(engine, client, monkeypatch):
    record_commands(monkeypatch)
    engine.expect_request("/rest/v1/pipeline/p1/start", method="POST").respond_with_json(
        {"pipelineId": "p1", "status": "STARTING"})
    command = client.start_pipeline("p1")
    assert command.args[1].json() == {"pipelineId": "p1", "status": "STARTING"}


@pytest.mark.parametrize("status", [400, 404, 500])
def test_delete_raises_the_http_library_error(engine, client, status):
    engine.expect_request("/rest/v1/pipeline/p1", method="DELETE").respond_with_data("", status=status)
    with pytest.raises(HTTPError) as raised:
        client.delete_pipeline("p1")
    assert type(raised.value) is HTTPError


@pytest.mark.parametrize("status, error", [(400, BadRequestError), (500, InternalServerError)])
def test_create_pipeline_maps_errors(engine, client, status, error):
    engine.expect_request("/rest/v1/pipeline/orders", method="PUT").respond_with_data("", status=status)
    with pytest.raises(error):
        client.create_pipeline("orders")


def test_run_control_answers_with_an_error_build_no_command(engine, client, monkeypatch):
    record_commands(monkeypatch)
    engine.expect_request("/rest/v1/pipeline/p1/stop", method="POST").respond_with_data("", status=500)
    with pytest.raises(InternalServerError):
        client.stop_pipeline("p1")


def test_a_failing_query_helper_sends_nothing(engine, client, monkeypatch):
    def broken(parameters, exclusions):
        raise RuntimeError("no query")

    monkeypatch.setattr(gmill_api, "get_params", broken)
    for method, args in (("update_pipeline", ("p1", {})), ("create_pipeline", ("orders",)),
                         ("get_all_pipeline_configuration_info", ())):
        with pytest.raises(RuntimeError):
            getattr(client, method)(*args)
    assert engine.log == []
