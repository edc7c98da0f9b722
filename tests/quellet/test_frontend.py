"""The engine front-end the converter builds and uploads through."""

import json

import pytest

from sdk import gmill


def test_builder_names_lanes_in_connection_order():
    builder = gmill.PipelineBuilder()
    origin = builder.add_stage("JDBC Query Consumer")
    selector = builder.add_stage("Stream Selector")
    first, second = builder.add_stage("Trash"), builder.add_stage("Trash")
    origin >= selector
    origin >= first
    selector >> first
    selector >> second
    assert selector._data["outputLanes"] == ["StreamSelector_01OutputLane0",
                                             "StreamSelector_01OutputLane1"]
    assert origin._data["eventLanes"] == ["JDBCQueryConsumer_01_EventLane"]
    assert first._data["inputLanes"] == ["JDBCQueryConsumer_01_EventLane",
                                         "StreamSelector_01OutputLane0"]
    assert second._data["instanceName"] == "Trash_02"
    assert second._data["inputLanes"] == ["StreamSelector_01OutputLane1"]


def test_attributes_and_configuration_are_one_list_of_items():
    stage = gmill.PipelineBuilder().add_stage("Hadoop FS", type="destination", library="lib")
    stage.data_format = "AVRO"
    stage.configuration["hdfsTargetConfigBean.hdfsConfDir"] = "${CONF_DIR}"
    stage.configuration["data_format"] = "DELIMITED"
    assert stage.configuration["data_format"] == "DELIMITED"
    assert stage._data["configuration"] == [
        {"name": "data_format", "value": "DELIMITED"},
        {"name": "hdfsTargetConfigBean.hdfsConfDir", "value": "${CONF_DIR}"}]
    assert (stage._data["type"], stage._data["library"]) == ("destination", "lib")


def test_build_and_parameters():
    builder = gmill.PipelineBuilder()
    builder.add_stage("Trash")
    builder.add_start_event_stage("Hive Query", library="lib")
    builder.add_stop_event_stage("HDFS File Metadata", library=None)
    pipeline = builder.build("Title")
    pipeline.add_parameters(A="1", B="2")
    pipeline.add_parameters(C="3", A="4")
    document = pipeline._data
    assert document["title"] == "Title"
    assert [stage["label"] for stage in document["stages"]] == ["Trash"]
    assert [stage["label"] for stage in document["startEventStages"]] == ["Hive Query"]
    assert [stage["label"] for stage in document["stopEventStages"]] == ["HDFS File Metadata"]
    assert document["parameters"] == [{"key": "A", "value": "4"}, {"key": "B", "value": "2"},
                                      {"key": "C", "value": "3"}]
    json.dumps(document)


@pytest.mark.parametrize("credentials, authorization", [
    ({"username": "admin", "password": "pw"}, "Basic YWRtaW46cHc="),
    ({}, None),
], ids=["basic", "none"])
def test_upload_creates_then_posts_the_document(engine, credentials, authorization):
    front_end = gmill.Gathermill(server_url=engine.url, **credentials)
    pipeline = front_end.get_pipeline_builder().build("My title")
    pipeline.add_parameters(PASSWORD="db")
    front_end.add_pipeline(pipeline)
    methods = [(request.method, request.path) for request, _ in engine.server.log]
    assert methods == [("GET", "/rest/v1/system/info"), ("PUT", "/rest/v1/pipeline/My title"),
                       ("POST", "/rest/v1/pipeline/quellet0a1b2c3d")]
    assert engine.upload.document == pipeline._data
    for request, _ in engine.server.log:
        assert request.headers.get("Authorization") == authorization


def test_one_credential_alone_is_refused_by_the_client(engine):
    with pytest.raises(ValueError, match="username and password are mandatory"):
        gmill.Gathermill(server_url=engine.url, username="admin")
