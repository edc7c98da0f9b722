"""The accounts module's namespace and the shape of its classes and members."""

import inspect
import os
import shutil
import sys

import pytest

import sdk
from sdk import exceptions, ledra_api, utils

from fresh_python import run_python

PAGING = ("offset=None, pageNumber=None, pageSize=None, paged=None, search=None, "
          "sort_sorted=None, sort_unsorted=None, unpaged=None")
SIGNATURES = [
    ("__init__", "server_url, authentication_token, api_version=3, session_attributes=None, "
                 "headers=None"),
    ("login", ""), ("logout", ""), ("get_current_user", ""),
    ("get_event_log", "app_name, " + PAGING),
    ("get_event_log_for_an_event", "app_name, event_id, " + PAGING),
    ("return_all_releases", ""),
    ("get_distribution", "distribution_key, platform"),
    ("_delete", "app, endpoint, params=None"),
    ("_get", "app, endpoint, params=None"),
    ("_post", "app, endpoint, params=None, data=None, files=None, headers=None"),
    ("_put", "app, endpoint, params=None, data=None"),
    ("_handle_http_error", "response"),
]
UNDOCUMENTED = {"__init__", "_delete", "_get", "_post", "_put", "_handle_http_error"}


def test_namespace_is_bound_in_set_up_order():
    names = [name for name in vars(ledra_api) if not name.startswith("__")]
    assert names == [
        "json", "logging", "urllib3", "requests", "BadRequestError", "InternalServerError",
        "get_params", "join_url_parts", "logger", "DEFAULT_LEDRA_API_VERSION",
        "ACCESS_TOKEN_REQUIRED_HEADERS", "REQUIRED_HEADERS", "ApiClient", "Command"]
    assert ledra_api.logger.name == ledra_api.__name__ == "sdk.ledra_api"
    assert ledra_api.__doc__ == "Abstractions to interact with the Accounts REST API."
    assert ledra_api.InternalServerError is exceptions.InternalServerError
    assert ledra_api.get_params is utils.get_params


def test_constants():
    assert type(ledra_api.DEFAULT_LEDRA_API_VERSION) is int
    assert ledra_api.DEFAULT_LEDRA_API_VERSION == 3
    assert list(ledra_api.ACCESS_TOKEN_REQUIRED_HEADERS.items()) == [
        ("content-Type", "application/x-www-form-urlencoded"), ("X-Requested-By", "Accounts")]
    assert list(ledra_api.REQUIRED_HEADERS.items()) == [
        ("X-Requested-By", "Accounts"), ("X-KQ-REST-CALL", "true"),
        ("content-type", "application/json")]


def test_classes_and_members_in_order():
    for cls in (ledra_api.ApiClient, ledra_api.Command):
        assert type(cls) is type and cls.__bases__ == (object,)
        assert cls.__module__ == "sdk.ledra_api"
    names = [name for name in vars(ledra_api.ApiClient) if not name.startswith("__") or
             name == "__init__"]
    assert names == [name for name, _ in SIGNATURES]
    assert [name for name in vars(ledra_api.Command) if name == "__init__" or
            not name.startswith("__")] == ["__init__"]
    assert ledra_api.ApiClient.__doc__ == "API client to communicate with a Zorith instance."


@pytest.mark.parametrize("name, parameters", SIGNATURES, ids=[name for name, _ in SIGNATURES])
def test_member_shape(name, parameters):
    function = vars(ledra_api.ApiClient)[name]
    assert str(inspect.signature(function)) == "(self{})".format(
        ", " + parameters if parameters else "")
    assert function.__qualname__ == "ApiClient." + name
    assert function.__module__ == "sdk.ledra_api"
    assert function.__globals__ is vars(ledra_api)
    assert (function.__doc__ is None) == (name in UNDOCUMENTED)
    if function.__doc__ and "Returns:" in function.__doc__:
        assert ":py:class:`ledra_api.Command`" in function.__doc__


def test_the_version_default_is_fixed_when_the_class_is_made(monkeypatch):
    monkeypatch.setattr(ledra_api, "DEFAULT_LEDRA_API_VERSION", 9)
    assert ledra_api.ApiClient("http://h", "t")._api_version == 3


def test_it_has_none_of_the_identity_platforms_other_members():
    client = ledra_api.ApiClient("http://h", "t")
    for name in ("get_orgs", "get_zones", "activate_failure", "get_saml_metadata"):
        with pytest.raises(AttributeError):
            getattr(client, name)



def test_it_loads_without_the_identity_platform_module_and_loads_no_other(tmp_path):
    root = tmp_path / "sdk"
    shutil.copytree(os.path.dirname(sdk.__file__), root)
    for entry in root.iterdir():
        if entry.name.startswith("zorith_api"):
            entry.unlink()
    result = run_python("""
        import sys
        import sdk.ledra_api
        print(sorted(m for m in sys.modules if m.startswith("sdk.") and m.endswith("_api")))
        try:
            import sdk.zorith_api
        except ImportError:
            print("no zorith")
    """, str(tmp_path))
    assert result.returncode == 0, result.stderr
    assert result.stdout.split("\n")[:2] == ["['sdk.ledra_api']", "no zorith"]
