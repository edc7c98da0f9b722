"""The module namespace after loading, and the shape of its classes."""

import inspect
import os
import shutil
import sys

import pytest
import requests

import sdk
from sdk import exceptions, gmill_api, hly_api, utils

from fresh_python import run_python

CLASSES = ["ApiClient", "Command", "CreateComponentsCommand", "StartJobsCommand",
           "JobStartStopCommand", "DeploymentStartStopCommand", "AdminToolApiClient"]


def members(cls):
    return [name for name in vars(cls) if name not in ("__module__", "__doc__", "__dict__",
                                                        "__weakref__")]


def functions(cls):
    for name, value in vars(cls).items():
        if isinstance(value, property):
            yield name, value.fget
        elif callable(value):
            yield name, value


def test_namespace_is_bound_in_set_up_order():
    names = [name for name in vars(hly_api) if not name.startswith("__")]
    assert names == [
        "base64", "json", "logging", "re", "sleep", "time", "requests", "hly_models",
        "ConnectionError", "DeploymentInactiveError", "InternalServerError",
        "InvalidCredentialsError", "JobInactiveError", "JobRunnerError",
        "ConnectError", "RunError", "RunningError", "StartError",
        "GMILL_DEFAULT_EXECUTION_MODE", "get_params", "join_url_parts", "wait_for_condition",
        "logger", "DEFAULT_HLY_API_VERSION", "DEFAULT_XMV_API_VERSION", "REQUIRED_HEADERS",
    ] + CLASSES
    assert hly_api.__doc__ == "Abstractions to interact with the HLY REST API."
    assert hly_api.logger.name == hly_api.__name__ == "sdk.hly_api"


def test_constants():
    assert list(hly_api.REQUIRED_HEADERS.items()) == [
        ("X-Requested-By", "qrn"), ("X-KQ-REST-CALL", "true"), ("content-type", "application/json")]
    assert type(hly_api.DEFAULT_HLY_API_VERSION) is int and hly_api.DEFAULT_HLY_API_VERSION == 1
    assert type(hly_api.DEFAULT_XMV_API_VERSION) is int and hly_api.DEFAULT_XMV_API_VERSION == 2
    assert hly_api.GMILL_DEFAULT_EXECUTION_MODE is utils.GMILL_DEFAULT_EXECUTION_MODE


def test_imported_names_are_the_very_objects():
    for name in ("ConnectError", "RunError", "RunningError", "StartError"):
        assert getattr(hly_api, name) is getattr(gmill_api, name)
        assert issubclass(getattr(hly_api, name), gmill_api.StatusError)
    assert hly_api.ConnectionError is exceptions.ConnectionError
    assert hly_api.ConnectionError is not ConnectionError
    assert hly_api.ConnectionError is not requests.exceptions.ConnectionError
    assert hly_api.wait_for_condition is utils.wait_for_condition


def test_classes():
    for name in CLASSES:
        cls = getattr(hly_api, name)
        assert type(cls) is type
        assert cls.__name__ == cls.__qualname__ == name
        assert cls.__module__ == "sdk.hly_api"
    assert hly_api.ApiClient.__bases__ == (object,)
    assert hly_api.AdminToolApiClient.__bases__ == (object,)
    assert hly_api.Command.__bases__ == (object,)
    for name in CLASSES[2:6]:
        assert getattr(hly_api, name).__bases__ == (hly_api.Command,)
    assert hly_api.Command is not gmill_api.Command
    assert not issubclass(hly_api.AdminToolApiClient, hly_api.ApiClient)
    assert hly_api.ApiClient.__doc__.startswith("API client to communicate with a HLY instance.\n\n")
    assert "xmv_api_version" not in hly_api.ApiClient.__doc__
    assert hly_api.Command.__doc__.startswith(
        "Command to allow users to interact with commands submitted through QRN REST API.")
    assert hly_api.AdminToolApiClient.__doc__.startswith(
        "API client to communicate with a HLY admin tool.\n\n")
    assert hly_api.CreateComponentsCommand.__doc__ == (
        "Command to interact with the response from create_components.")


def test_members_stand_at_the_ends_the_class_bodies_fix():
    names = members(hly_api.ApiClient)
    assert names[:2] == ["__init__", "login"]
    assert names[-6:] == ["_delete", "_get", "_post", "_put", "_handle_http_error",
                          "disable_connection_pool"]
    assert "get_gmill_lables" in names and "get_gmill_labels" not in names
    assert names.index("update_gmill_labels") == names.index("get_gmill_lables") - 1
    assert members(hly_api.Command) == ["__init__"]
    assert members(hly_api.CreateComponentsCommand) == ["full_auth_token"]
    assert members(hly_api.StartJobsCommand) == ["wait_for_pipelines"]
    assert members(hly_api.JobStartStopCommand) == ["wait_for_job_status"]
    assert members(hly_api.DeploymentStartStopCommand) == ["wait_for_deployment_statuses"]


@pytest.mark.parametrize("cls", CLASSES)
def test_member_functions_look_like_python_functions(cls):
    cls = getattr(hly_api, cls)
    for name, function in functions(cls):
        assert function.__name__ == name
        assert function.__qualname__ == "{}.{}".format(cls.__name__, name)
        assert function.__module__ == "sdk.hly_api"
        assert function.__globals__ is vars(hly_api)
        assert function.__kwdefaults__ is None
        for parameter in inspect.signature(function).parameters.values():
            assert parameter.kind is inspect.Parameter.POSITIONAL_OR_KEYWORD


@pytest.mark.parametrize("function, parameters, defaults", [
    (hly_api.ApiClient.__init__, "self server_url username password api_version xmv_api_version "
                                 "session_attributes", (1, 2, None)),
    (hly_api.ApiClient.login, "self", None),
    (hly_api.ApiClient._get, "self app endpoint rest params", ("rest", None)),
    (hly_api.ApiClient._delete, "self app endpoint rest params", ("rest", None)),
    (hly_api.ApiClient._post, "self app endpoint rest params data files headers",
     ("rest", None, None, None, None)),
    (hly_api.ApiClient._put, "self app endpoint rest params data", ("rest", None, None)),
    (hly_api.Command.__init__, "self api_client response", None),
    (hly_api.StartJobsCommand.wait_for_pipelines, "self timeout_sec", (300,)),
    (hly_api.JobStartStopCommand.wait_for_job_status, "self status timeout_sec", (300,)),
    (hly_api.DeploymentStartStopCommand.wait_for_deployment_statuses,
     "self statuses timeout_sec", (300,)),
])
def test_signatures_and_defaults(function, parameters, defaults):
    assert list(inspect.signature(function).parameters) == parameters.split()
    assert function.__defaults__ == defaults


def test_constant_defaults_are_fixed_when_the_class_is_made(monkeypatch, helmary):
    monkeypatch.setattr(hly_api, "DEFAULT_HLY_API_VERSION", 3)
    monkeypatch.setattr(hly_api, "DEFAULT_XMV_API_VERSION", 5)
    assert hly_api.ApiClient.__init__.__defaults__ == (1, 2, None)
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p")
    assert (client.api_version, client.xmv_api_version) == (1, 2)


def test_full_auth_token_is_a_read_only_property(helmary):
    prop = vars(hly_api.CreateComponentsCommand)["full_auth_token"]
    assert isinstance(prop, property)
    assert prop.fget.__qualname__ == "CreateComponentsCommand.full_auth_token"
    assert prop.__doc__ == prop.fget.__doc__
    helmary.expect_request("/security/rest/v1/components").respond_with_json(
        [{"fullAuthToken": "tok-1", "componentId": "c1"}, {"fullAuthToken": "tok-2"}])
    response = requests.get(helmary.url_for("/security/rest/v1/components"))
    command = hly_api.CreateComponentsCommand(None, response)
    assert command.full_auth_token == "tok-1"
    assert command.full_auth_token == "tok-1"
    with pytest.raises(AttributeError):
        command.full_auth_token = "other"
    with pytest.raises(AttributeError):
        del command.full_auth_token


def test_commands_keep_what_they_are_given_and_take_attributes():
    command = hly_api.StartJobsCommand("client", "response")
    assert (command.api_client, command.response) == ("client", "response")
    command.jobs = []
    assert command.jobs == []
    with pytest.raises(TypeError):
        hly_api.Command("client")



def test_loading_loads_the_engine_module_and_sends_nothing():
    result = run_python("""
        import logging, sys
        records = []
        class Keep(logging.Handler):
            def emit(self, record):
                records.append(record)
        logging.getLogger().addHandler(Keep())
        logging.getLogger().setLevel(logging.DEBUG)
        import socket
        def refuse(*args, **kwargs):
            raise AssertionError("a connection was opened")
        socket.socket.connect = refuse
        import sdk.hly_api
        print("sdk.gmill_api" in sys.modules, [r.name for r in records])
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["True", "[]"]


@pytest.mark.parametrize("break_package, missing", [
    (lambda root: os.remove(os.path.join(root, "hly_models.py")), "hly_models"),
    (lambda root: _drop_line(os.path.join(root, "exceptions.py"), "class InternalServerError"),
     "InternalServerError"),
])
def test_a_missing_outside_name_fails_the_load(tmp_path, break_package, missing):
    root = tmp_path / "sdk"
    shutil.copytree(os.path.dirname(sdk.__file__), root)
    break_package(str(root))
    result = run_python("import sdk.hly_api", str(tmp_path))
    assert "ImportError" in result.stderr and missing in result.stderr, result.stderr


def _drop_line(path, start):
    with open(path) as source:
        text = source.read()
    with open(path, "w") as target:
        target.write(text.replace(start, "class _Renamed"))
