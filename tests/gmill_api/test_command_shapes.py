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


def test_reads_sit_among_the_client_core_members_in_order():
    order = ["__init__", "get_gmill_info", "set_user", "get_pipeline_status", "get_pipeline_metrics",
             "_login_with_kestrune_accounts", "get_snapshot_status", "get_snapshot_data",
             "get_preview_status", "get_preview_data", "_delete", "_get", "_post", "_put",
             "_handle_http_error"]
    assert [name for name in vars(gmill_api.ApiClient) if name in order] == order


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
