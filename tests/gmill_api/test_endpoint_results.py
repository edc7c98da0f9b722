"""What each endpoint method makes of a success answer with an empty body."""

import re

import pytest

from sdk import gmill_api

from endpoint_wire import record_commands

EMPTY_MAP = [
    ("get_gmill_directories", ()), ("get_current_user", ()),
    ("import_fragment", ("f1", {"a": 1})), ("import_pipeline", ("p1", {"a": 1})),
    ("export_pipeline", ("p1",)),
    ("get_pipeline_configuration", ("p1",)), ("update_pipeline_configuration", ("p1", {"a": 1})),
    ("get_acl_subjects", ()), ("get_pipeline_acl", ("p1",)),
]
EMPTY_LIST = [
    ("get_pipeline_history", ("p1",)), ("get_snapshots", ()), ("get_classpath_health", ()),
    ("get_alerts", ()), ("get_bundle_generators", ()), ("get_pipeline_permissions", ("p1",)),
]
COMMAND = [
    ("get_gmill_configuration", ()), ("get_gmill_ui_configuration", ()), ("get_gmill_id", ()),
    ("opt_for_system_stats", (True,)), ("get_system_stats", ()), ("get_jmx_metrics", ()),
    ("get_logs", ()), ("update_pipeline", ("p1", {"a": 1})),
    ("get_all_pipeline_configuration_info", ()), ("create_fragment", ("f",)),
    ("create_pipeline", ("p",)), ("delete_pipeline", ("p1",)),
    ("export_pipelines", (["p1"],)), ("get_pipeline_committed_offsets", ("p1",)),
    ("update_pipeline_committed_offsets", ("p1",)), ("reset_origin_offset", ("p1",)),
    ("get_pipeline_rules", ("p1",)), ("update_pipeline_rules", ("p1", {"a": 1})),
    ("get_pipeline_error_messages", ("p1", "s")), ("get_snapshots_by_pipeline", ("p1",)),
    ("delete_snapshot", ("p1", "s1")), ("get_connection_definitions", ()),
    ("get_stage_libraries_list", ("u", True)), ("get_health_categories", ()),
    ("get_health_report", ()), ("set_acl_subjects", ({"a": 1},)),
    ("set_pipeline_acl", ("p1", {"a": 1})),
]
COMMAND_SUBCLASS = [
    ("start_pipeline", ("p1",), "StartPipelineCommand"),
    ("stop_pipeline", ("p1",), "StopPipelineCommand"),
    ("force_stop_pipeline", ("p1",), "StopPipelineCommand"),
    ("capture_snapshot", ("p1", "s1", "l"), "SnapshotCommand"),
]


@pytest.fixture
def empty_answers(engine):
    engine.expect_request(re.compile("/rest/v1/.*")).respond_with_data("")
    return engine


def ids(cases):
    return [case[0] for case in cases]


@pytest.mark.parametrize("method, args", EMPTY_MAP, ids=ids(EMPTY_MAP))
def test_an_empty_body_gives_a_new_map(empty_answers, client, method, args):
    first = getattr(client, method)(*args)
    second = getattr(client, method)(*args)
    assert first == {} and type(first) is dict and first is not second


@pytest.mark.parametrize("method, args", EMPTY_LIST, ids=ids(EMPTY_LIST))
def test_an_empty_body_gives_a_new_list(empty_answers, client, method, args):
    first = getattr(client, method)(*args)
    second = getattr(client, method)(*args)
    assert first == [] and type(first) is list and first is not second


@pytest.mark.parametrize("method, args", COMMAND, ids=ids(COMMAND))
def test_an_empty_body_is_wrapped_unread(empty_answers, client, method, args):
    command = getattr(client, method)(*args)
    assert type(command) is gmill_api.Command
    assert command.api_client is client and command.response.content == b""


@pytest.mark.parametrize("method, args, command_class", COMMAND_SUBCLASS,
                         ids=ids(COMMAND_SUBCLASS))
def test_run_commands_hold_the_empty_answer(empty_answers, client, monkeypatch, method, args,
                                            command_class):
    record_commands(monkeypatch)
    command = getattr(client, method)(*args)
    assert type(command).__name__ == command_class
    assert command.args[0] is client and command.args[1].content == b""


@pytest.mark.parametrize("method, args", [("get_pipeline_history", ("p1",)),
                                          ("get_acl_subjects", ())])
def test_a_body_that_is_not_json_raises(engine, client, method, args):
    engine.expect_request(re.compile("/rest/v1/.*")).respond_with_data("<html>")
    with pytest.raises(ValueError):
        getattr(client, method)(*args)
