"""The engine module's namespace, classes and the way its functions bind arguments."""

import inspect

import pytest

from sdk import gmill_api

NAMESPACE = [
    "io", "json", "logging", "urllib", "urllib3", "zipfile", "sleep", "time", "parse_qs",
    "urlparse", "requests", "gmill_models", "ENGINE_AUTHENTICATION_METHOD_ZORITH",
    "ENGINE_AUTHENTICATION_METHOD_FORM", "BadRequestError", "InternalServerError", "Version",
    "get_params", "join_url_parts", "pipeline_json_encoder", "wait_for_condition", "logger",
    "REQUIRED_HEADERS", "DEFAULT_GMILL_API_VERSION",
]
CLASSES = [
    "ApiClient", "Command", "StatusError", "StartError", "RunningError", "RunError",
    "ConnectError",
]


def public_names():
    return [name for name in vars(gmill_api) if not name.startswith("__")]


def test_namespace_binds_imports_constants_then_classes_in_order():
    names = public_names()
    assert names[:len(NAMESPACE)] == NAMESPACE
    classes = [name for name in names if isinstance(getattr(gmill_api, name), type)
               and getattr(gmill_api, name).__module__ == "sdk.gmill_api"]
    assert classes[:len(CLASSES)] == CLASSES


def test_constants():
    assert list(gmill_api.REQUIRED_HEADERS.items()) == [
        ("X-Requested-By", "gmill"), ("content-type", "application/json")]
    assert gmill_api.DEFAULT_GMILL_API_VERSION == 1
    assert gmill_api.logger.name == "sdk.gmill_api"
    from time import sleep, time
    assert gmill_api.sleep is sleep and gmill_api.time is time


def test_default_read_from_constant_when_class_was_made(monkeypatch):
    monkeypatch.setattr(gmill_api, "DEFAULT_GMILL_API_VERSION", 7)
    assert inspect.signature(gmill_api.ApiClient.__init__).parameters["api_version"].default == 1


@pytest.mark.parametrize("name, base, doc", [
    ("ApiClient", object, "API client to communicate with an GMILL instance."),
    ("Command", object,
     "Command to allow users to interact with commands submitted through GMILL REST API."),
    ("StatusError", Exception, "Parent class for pipeline status errors."),
    ("StartError", "StatusError", "Pipeline start error."),
    ("RunningError", "StatusError", "Pipeline running error."),
    ("RunError", "StatusError", "Pipeline run error."),
    ("ConnectError", "StatusError", "Pipeline connect error."),
])
def test_class_shapes(name, base, doc):
    cls = getattr(gmill_api, name)
    base = getattr(gmill_api, base) if isinstance(base, str) else base
    assert cls.__bases__ == (base,)
    assert cls.__doc__.splitlines()[0] == doc
    assert cls.__qualname__ == name and cls.__module__ == "sdk.gmill_api"


def test_members_are_functions_with_python_shapes():
    init = gmill_api.ApiClient.__init__
    assert init.__name__ == "__init__" and init.__qualname__ == "ApiClient.__init__"
    assert init.__module__ == "sdk.gmill_api"
    assert init.__globals__ is vars(gmill_api)
    assert init.__defaults__ == (None, None, None, None, None, 1, None, None)
    assert init.__kwdefaults__ is None
    assert str(inspect.signature(init)) == (
        "(self, server_url, accounts_authentication_token=None, accounts_server_url=None, "
        "authentication_method=None, username=None, password=None, api_version=1, "
        "session_attributes=None, headers=None)")
    assert str(inspect.signature(gmill_api.ApiClient._post)) == (
        "(self, endpoint, absolute_endpoint=False, params=None, data=None, files=None, "
        "headers=None, is_data_format_json=True)")
    assert gmill_api.ApiClient._handle_http_error.__doc__ == (
        "Specific error handling for GMILL, to make better error reporting where applicable.")
    assert gmill_api.ApiClient.get_gmill_info.__defaults__ is None


def test_help_renders_the_signature():
    text = inspect.getdoc(gmill_api.ApiClient.set_user)
    assert text.startswith("Set the GMILL user")
    import pydoc
    rendered = pydoc.render_doc(gmill_api.ApiClient.set_user, renderer=pydoc.plaintext)
    assert "set_user(self, username, password)" in rendered


def test_methods_bind_to_instances():
    command = gmill_api.Command("client", "response")
    bound = gmill_api.StatusError.__init__.__get__(object(), object)
    assert inspect.ismethod(bound)
    assert (command.api_client, command.response) == ("client", "response")


class PythonCommand:
    def __init__(self, api_client, response):
        pass


class PythonClient:
    def _get(self, endpoint, params=None, absolute_endpoint=False):
        pass


@pytest.mark.parametrize("python_function, native_function, args, kwargs", [
    (PythonCommand, gmill_api.Command, (), {}),
    (PythonCommand, gmill_api.Command, ("client",), {}),
    (PythonCommand, gmill_api.Command, ("client", "response", "surplus"), {}),
    (PythonCommand, gmill_api.Command, ("client",), {"api_client": "again"}),
    (PythonCommand, gmill_api.Command, ("client", "response"), {"unknown": 1}),
    (PythonCommand, gmill_api.Command, (), {"response": "response"}),
    (PythonClient._get, gmill_api.ApiClient._get, (None, "e", None, False, "surplus"), {}),
    (PythonClient._get, gmill_api.ApiClient._get, (None,), {}),
])
def test_bad_calls_raise_the_interpreters_own_type_errors(python_function, native_function,
                                                          args, kwargs):
    with pytest.raises(TypeError) as expected:
        python_function(*args, **kwargs)
    with pytest.raises(TypeError) as raised:
        native_function(*args, **kwargs)
    python_name = python_function.__qualname__.split(".")[0]
    native_name = native_function.__qualname__.split(".")[0]
    assert str(raised.value) == str(expected.value).replace(python_name, native_name)


class TestStatusErrors:
    def test_keeps_the_document_and_its_message(self):
        document = {"status": "RUN_ERROR", "message": "boom", "pipelineId": "p1"}
        error = gmill_api.RunError(document)
        assert error.response is document
        assert error.message == "boom" and str(error) == "boom" and error.args == ("boom",)

    def test_null_message(self):
        error = gmill_api.StartError(response={"message": None})
        assert error.message is None and str(error) == "None"

    def test_document_without_message_still_makes_the_error(self):
        error = gmill_api.ConnectError({"status": "CONNECT_ERROR"})
        assert error.message is None and error.response == {"status": "CONNECT_ERROR"}

    def test_hierarchy(self):
        with pytest.raises(gmill_api.StatusError):
            raise gmill_api.RunningError({"message": "m"})
        with pytest.raises(gmill_api.RunningError):
            try:
                raise gmill_api.RunningError({"message": "m"})
            except gmill_api.RunError:
                pytest.fail("RunError caught a RunningError")
