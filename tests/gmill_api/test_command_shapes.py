"""The command classes as callers and the management-server module see them."""

import inspect

import pytest

from sdk import gmill_api

COMMAND_CLASSES = ["PipelineCommand", "SnapshotCommand", "StartPipelineCommand",
                   "StopPipelineCommand", "ValidateCommand", "PreviewCommand",
                   "ConnectionValidateCommand"]


def test_command_classes_follow_the_status_errors_in_the_namespace():
    names = list(vars(gmill_api))
    start = names.index("ConnectError") + 1
    assert names[start:start + len(COMMAND_CLASSES)] == COMMAND_CLASSES


SHAPES = [
    # class, base, summary line, own members in order
    ("PipelineCommand", "Command",
     "Pipeline Command to allow users to interact with commands submitted through GMILL REST API.",
     ["ERROR_STATUSES", "wait_for_status"]),
    ("SnapshotCommand", "Command", "Command returned by snapshot operations.",
     ["__init__", "snapshot", "wait_for_finished"]),
    ("StartPipelineCommand", "PipelineCommand",
     "Pipeline start command to allow users to interact with commands submitted",
     ["wait_for_finished", "wait_for_pipeline_error_records_count",
      "wait_for_pipeline_output_records_count", "wait_for_pipeline_batch_count",
      "wait_for_counters_metric"]),
    ("StopPipelineCommand", "PipelineCommand",
     "Pipeline stop command to allow users to interact with commands submitted",
     ["wait_for_stopped"]),
    ("ValidateCommand", "Command", "Command returned by validate operations.",
     ["__init__", "wait_for_validate"]),
    ("PreviewCommand", "Command", "Command returned by preview operations.",
     ["__init__", "preview", "wait_for_finished"]),
    ("ConnectionValidateCommand", "Command", "Command returned by connection validate operation.",
     ["__init__", "wait_for_validate"]),
]


@pytest.mark.parametrize("name, base, summary, members", SHAPES)
def test_class_shape(name, base, summary, members):
    cls = getattr(gmill_api, name)
    assert cls.__bases__ == (getattr(gmill_api, base),)
    assert cls.__module__ == "sdk.gmill_api" and cls.__qualname__ == name
    assert cls.__doc__.splitlines()[0] == summary
    assert "Args:" in cls.__doc__
    own = [key for key in vars(cls) if key == "__init__" or not key.startswith("__")]
    assert own == members


SIGNATURES = [
    ("ApiClient.get_pipeline_status", "(self, pipeline_id, rev=0, only_if_exists=None)"),
    ("ApiClient.get_pipeline_metrics", "(self, pipeline_id, rev=0)"),
    ("ApiClient.get_snapshot_status", "(self, pipeline_id, snapshot_name, rev=0)"),
    ("ApiClient.get_snapshot_data", "(self, pipeline_id, snapshot_name, snapshot_label, rev=0)"),
    ("ApiClient.get_preview_status", "(self, pipeline_id, previewer_id)"),
    ("ApiClient.get_preview_data", "(self, pipeline_id, previewer_id)"),
    ("PipelineCommand.__init__", "(self, api_client, response)"),
    ("PipelineCommand.wait_for_status", "(self, status, ignore_errors=False, timeout_sec=300)"),
    ("SnapshotCommand.__init__",
     "(self, api_client, response, pipeline_id, snapshot_name, snapshot_label)"),
    ("SnapshotCommand.wait_for_finished", "(self, timeout_sec=30)"),
    ("StartPipelineCommand.wait_for_finished", "(self, timeout_sec=300)"),
    ("StartPipelineCommand.wait_for_pipeline_error_records_count", "(self, count, timeout_sec=300)"),
    ("StartPipelineCommand.wait_for_pipeline_output_records_count",
     "(self, count, timeout_sec=300)"),
    ("StartPipelineCommand.wait_for_pipeline_batch_count", "(self, count, timeout_sec=300)"),
    ("StartPipelineCommand.wait_for_counters_metric",
     "(self, metric_name, target_count, timeout_sec=300)"),
    ("StopPipelineCommand.wait_for_stopped", "(self, timeout_sec=300)"),
    ("ValidateCommand.__init__", "(self, api_client, response, pipeline_id, previewer_id)"),
    ("ValidateCommand.wait_for_validate", "(self, timeout_sec=60)"),
    ("PreviewCommand.__init__", "(self, api_client, response, pipeline_id, previewer_id)"),
    ("PreviewCommand.wait_for_finished", "(self, timeout_sec=30)"),
    ("ConnectionValidateCommand.__init__",
     "(self, api_client, response, pipeline_id, previewer_id)"),
    ("ConnectionValidateCommand.wait_for_validate", "(self, timeout_sec=120)"),
]


@pytest.mark.parametrize("path, signature", SIGNATURES)
def test_signature_and_defaults(path, signature):
    cls_name, name = path.split(".")
    cls = getattr(gmill_api, cls_name)
    function = getattr(cls, name)
    assert str(inspect.signature(function)) == signature
    if name in vars(cls):
        assert function.__qualname__ == path and function.__module__ == "sdk.gmill_api"


API_CLIENT_MEMBERS = [
    "__init__", "get_gmill_info", "get_gmill_directories", "get_gmill_configuration",
    "get_gmill_ui_configuration", "get_pipeline_committed_offsets",
    "update_pipeline_committed_offsets", "set_user", "validate_pipeline", "reset_origin_offset",
    "get_pipeline_configuration", "update_pipeline_configuration", "import_fragment",
    "import_pipeline", "import_pipelines", "export_pipeline", "export_pipelines",
    "update_pipeline", "get_all_pipeline_configuration_info", "create_fragment",
    "create_pipeline", "delete_pipeline", "start_pipeline", "get_pipeline_status",
    "get_pipeline_rules", "update_pipeline_rules", "get_pipeline_metrics", "get_pipeline_history",
    "get_pipeline_error_messages", "_login_with_kestrune_accounts", "get_gmill_id",
    "opt_for_system_stats", "get_system_stats", "get_jmx_metrics", "get_current_user",
    "change_password", "get_logs", "stop_pipeline", "force_stop_pipeline", "get_definitions",
    "get_connection_definitions", "get_snapshots", "get_snapshots_by_pipeline",
    "capture_snapshot", "get_snapshot_status", "get_snapshot_data", "delete_snapshot",
    "run_pipeline_preview", "get_preview_status", "get_preview_data",
    "run_dynamic_pipeline_preview", "run_dynamic_pipeline_preview_for_connection",
    "get_stage_libraries_list", "get_classpath_health", "get_alerts", "get_bundle_generators",
    "get_health_categories", "get_health_report", "get_bundle", "get_acl_subjects",
    "set_acl_subjects", "get_pipeline_acl", "set_pipeline_acl", "get_pipeline_permissions",
    "_delete", "_get", "_post", "_put", "_handle_http_error",
]


def test_api_client_has_its_69_methods_in_order_and_no_class_attributes():
    own = [name for name in vars(gmill_api.ApiClient)
           if name == "__init__" or not name.startswith("__")]
    assert len(API_CLIENT_MEMBERS) == 69
    assert own == API_CLIENT_MEMBERS
    assert all(callable(vars(gmill_api.ApiClient)[name]) for name in own)


def test_the_last_command_class_ends_the_namespace():
    assert list(vars(gmill_api))[-1] == "ConnectionValidateCommand"


def test_error_statuses_map_the_engine_statuses_to_the_module_classes():
    table = gmill_api.PipelineCommand.ERROR_STATUSES
    assert list(table.items()) == [("START_ERROR", gmill_api.StartError),
                                   ("RUNNING_ERROR", gmill_api.RunningError),
                                   ("RUN_ERROR", gmill_api.RunError),
                                   ("CONNECT_ERROR", gmill_api.ConnectError)]
    assert gmill_api.StartPipelineCommand.ERROR_STATUSES is table
    assert gmill_api.StopPipelineCommand.ERROR_STATUSES is table


@pytest.mark.parametrize("name, required", [
    ("PipelineCommand", 2), ("StartPipelineCommand", 2), ("StopPipelineCommand", 2),
    ("SnapshotCommand", 5), ("ValidateCommand", 4), ("PreviewCommand", 4),
    ("ConnectionValidateCommand", 4),
])
def test_constructors_take_exactly_their_arguments(name, required):
    cls = getattr(gmill_api, name)
    params = list(inspect.signature(cls).parameters)
    assert params[:2] == ["api_client", "response"] and len(params) == required
    with pytest.raises(TypeError):
        cls(*range(required - 1))
    with pytest.raises(TypeError):
        cls(*range(required + 1))
    # Every argument becomes the field of its name, set in the order of the arguments.
    assert list(vars(cls(*range(required))).items()) == list(zip(params, range(required)))
    assert vars(cls(**{param: param.upper() for param in params})) == \
        {param: param.upper() for param in params}


@pytest.mark.parametrize("cls, field, args", [
    (gmill_api.SnapshotCommand, "snapshot", ("p", "s", "l")),
    (gmill_api.PreviewCommand, "preview", ("p", "v")),
])
def test_model_properties_have_no_setter(cls, field, args):
    prop = vars(cls)[field]
    assert isinstance(prop, property) and prop.fset is None
    with pytest.raises(AttributeError):
        setattr(cls(None, None, *args), field, None)
