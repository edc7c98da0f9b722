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
    # class, base, summary line
    ("PipelineCommand", "Command",
     "Pipeline Command to allow users to interact with commands submitted through GMILL REST API."),
    ("SnapshotCommand", "Command", "Command returned by snapshot operations."),
    ("StartPipelineCommand", "PipelineCommand",
     "Pipeline start command to allow users to interact with commands submitted"),
    ("StopPipelineCommand", "PipelineCommand",
     "Pipeline stop command to allow users to interact with commands submitted"),
    ("ValidateCommand", "Command", "Command returned by validate operations."),
    ("PreviewCommand", "Command", "Command returned by preview operations."),
    ("ConnectionValidateCommand", "Command", "Command returned by connection validate operation."),
]


@pytest.mark.parametrize("name, base, summary", SHAPES)
def test_class_shape(name, base, summary):
    cls = getattr(gmill_api, name)
    assert cls.__bases__ == (getattr(gmill_api, base),)
    assert cls.__module__ == "sdk.gmill_api" and cls.__qualname__ == name
    assert cls.__doc__.splitlines()[0] == summary
    assert "Args:" in cls.__doc__


@pytest.mark.parametrize("wait, timeout_sec", [
    (gmill_api.PipelineCommand.wait_for_status, 300),
    (gmill_api.StartPipelineCommand.wait_for_finished, 300),
    (gmill_api.StopPipelineCommand.wait_for_stopped, 300),
    (gmill_api.SnapshotCommand.wait_for_finished, 30),
    (gmill_api.PreviewCommand.wait_for_finished, 30),
    (gmill_api.ValidateCommand.wait_for_validate, 60),
    (gmill_api.ConnectionValidateCommand.wait_for_validate, 120),
])
def test_waits_default_their_timeouts(wait, timeout_sec):
    assert inspect.signature(wait).parameters["timeout_sec"].default == timeout_sec


def test_api_client_has_its_69_methods_and_no_class_attributes():
    own = [name for name in vars(gmill_api.ApiClient)
           if name == "__init__" or not name.startswith("__")]
    assert len(own) == 69
    assert own[:2] == ["__init__", "get_gmill_info"]
    assert own[-5:] == ["_delete", "_get", "_post", "_put", "_handle_http_error"]
    assert own.index("set_user") == own.index("validate_pipeline") - 1
    assert own.index("get_pipeline_permissions") == own.index("_delete") - 1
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
