"""The module namespace after loading, and the shape of its classes and members."""

import inspect
import os
import shutil
import sys

import pytest

import sdk
from sdk import exceptions, utils, zorith_api

from fresh_python import run_python

PAGING = ("offset=None, page=None, size=None, paged=None, search=None, sort_sorted=None, "
          "sort_unsorted=None, unpaged=None")
EVENT_PAGING = ("offset=None, pageNumber=None, pageSize=None, paged=None, search=None, "
                "sort_sorted=None, sort_unsorted=None, unpaged=None")

# Every member in definition order, with its parameters after self.
SIGNATURES = [
    ("__init__", "server_url, authentication_token, api_version=3, session_attributes=None, "
                 "headers=None"),
    ("login", ""), ("logout", ""),
    ("get_current_user", ""),
    ("get_admin_org_users", "org, page=None, search=None, size=None, sort=None"),
    ("get_admin_org_user", "org, user"),
    ("update_admin_org_user", "org, payload, user"),
    ("get_org_users", PAGING),
    ("get_org_user", "user_id"),
    ("update_org_user", "user_id, body"),
    ("delete_org_users", "body"),
    ("delete_admin_org_users", "org_id, body"),
    ("activate_org_users", "body"),
    ("deactivate_org_users", "body"),
    ("invite_org_users", "body"),
    ("leave_org_users", ""),
    ("get_orgs", PAGING),
    ("get_org", "org_id"),
    ("update_org", "org_id, body"),
    ("get_user", "user_id"),
    ("update_user", "user_id, body"),
    ("accept_tos", ""),
    ("create_org", "body"),
    ("get_zones", ""),
    ("activate_failure", "body"),
    ("deactivate_failure", ""),
    ("get_admin_organizations", PAGING),
    ("get_admin_organization", "org_id"),
    ("create_admin_organization", "body"),
    ("delete_admin_organizations", "org_ids"),
    ("update_admin_organization", "id, payload"),
    ("get_admin_instances", PAGING),
    ("get_admin_instance", "admin_instance_id"),
    ("create_admin_instance", "body"),
    ("update_admin_instance", "admin_instance_id, body"),
    ("delete_admin_instances", "admin_zone_ids"),
    ("get_admin_zones", PAGING),
    ("get_admin_zone", "admin_zone_id"),
    ("create_admin_zone", "body"),
    ("update_admin_zone", "admin_zone_id, body"),
    ("delete_admin_zones", "admin_zone_ids"),
    ("get_admin_users", "page=None, search=None, size=None, sort=None"),
    ("get_admin_user", "id"),
    ("get_event_log", "app_name, " + EVENT_PAGING),
    ("get_event_log_for_an_event", "app_name, event_id, " + EVENT_PAGING),
    ("return_all_releases", ""),
    ("get_distribution", "distribution_key, platform"),
    ("get_saml_configuration", "draft, org=None"),
    ("create_saml_configuration", "payload"),
    ("copy_saml_configuration_to_production", ""),
    ("delete_saml_configuration", ""),
    ("disable_saml_configuration", "org=None"),
    ("enable_saml_configuration", ""),
    ("reset_saml_draft_configuration", ""),
    ("update_saml_configuration", "payload"),
    ("update_saml_configuration_with_idp_metadata", "idp_metadata_xml"),
    ("create_saml_certificate", "days_valid, key_len"),
    ("delete_saml_certificate", "serial_number"),
    ("get_saml_metadata", "draft, org=None"),
    ("_delete", "app, endpoint, params=None"),
    ("_get", "app, endpoint, params=None"),
    ("_post", "app, endpoint, params=None, data=None, files=None, headers=None"),
    ("_put", "app, endpoint, params=None, data=None"),
    ("_handle_http_error", "response"),
]
UNDOCUMENTED = {"__init__", "_delete", "_get", "_post", "_put", "_handle_http_error"}


def members(cls):
    return [name for name in vars(cls)
            if name not in ("__module__", "__doc__", "__dict__", "__weakref__", "__qualname__")]


def test_namespace_is_bound_in_set_up_order():
    names = [name for name in vars(zorith_api) if not name.startswith("__")]
    assert names == [
        "json", "logging", "urllib3", "requests", "BadRequestError", "InternalServerError",
        "get_params", "join_url_parts", "logger", "DEFAULT_ZORITH_API_VERSION",
        "ACCESS_TOKEN_REQUIRED_HEADERS", "REQUIRED_HEADERS", "ApiClient", "Command"]
    assert zorith_api.__doc__ == "Abstractions to interact with the Zorith REST API."
    assert zorith_api.logger.name == zorith_api.__name__ == "sdk.zorith_api"


def test_constants_and_imports():
    assert type(zorith_api.DEFAULT_ZORITH_API_VERSION) is int
    assert zorith_api.DEFAULT_ZORITH_API_VERSION == 3
    assert list(zorith_api.ACCESS_TOKEN_REQUIRED_HEADERS.items()) == [
        ("content-Type", "application/x-www-form-urlencoded"), ("X-Requested-By", "Zorith")]
    assert list(zorith_api.REQUIRED_HEADERS.items()) == [
        ("X-Requested-By", "Zorith"), ("X-KQ-REST-CALL", "true"),
        ("content-type", "application/json")]
    assert zorith_api.BadRequestError is exceptions.BadRequestError
    assert zorith_api.get_params is utils.get_params
    assert zorith_api.join_url_parts is utils.join_url_parts
    import json, logging, requests, urllib3
    assert (zorith_api.json, zorith_api.logging, zorith_api.requests, zorith_api.urllib3) == (
        json, logging, requests, urllib3)


def test_classes():
    for cls in (zorith_api.ApiClient, zorith_api.Command):
        assert type(cls) is type and cls.__bases__ == (object,)
        assert cls.__module__ == "sdk.zorith_api"
    assert zorith_api.ApiClient.__doc__ == "API client to communicate with a Zorith instance."
    assert zorith_api.Command.__doc__ == (
        "Command to allow users to interact with commands submitted through Zorith REST API.")
    assert members(zorith_api.Command) == ["__init__"]
    command = zorith_api.Command(api_client="c", response="r")
    assert (command.api_client, command.response) == ("c", "r")
    with pytest.raises(TypeError):
        zorith_api.Command("c")


def test_members_in_definition_order():
    assert members(zorith_api.ApiClient) == [name for name, _ in SIGNATURES]


@pytest.mark.parametrize("name, parameters", SIGNATURES, ids=[name for name, _ in SIGNATURES])
def test_member_shape(name, parameters):
    function = vars(zorith_api.ApiClient)[name]
    assert str(inspect.signature(function)) == "(self{})".format(
        ", " + parameters if parameters else "")
    assert function.__name__ == name
    assert function.__qualname__ == "ApiClient." + name
    assert function.__module__ == "sdk.zorith_api"
    assert function.__globals__ is vars(zorith_api)
    assert function.__kwdefaults__ is None
    if name in UNDOCUMENTED:
        assert function.__doc__ is None
    else:
        assert isinstance(function.__doc__, str) and function.__doc__
        assert ("Args:" in function.__doc__) == bool(parameters)


def test_documentation():
    assert zorith_api.ApiClient.login.__doc__ == "Login to Zorith."
    assert zorith_api.ApiClient.logout.__doc__ == "Logout of Zorith."
    assert zorith_api.Command.__init__.__doc__ is None
    doc = zorith_api.ApiClient.get_org_users.__doc__
    assert doc.startswith("Get the users of the current organization.\n\n        Args:\n")
    assert "sort_sorted (:obj:`bool`, optional)" in doc and "Default: ``None``." in doc
    assert ":py:class:`zorith_api.Command`" in doc


def test_the_version_default_is_fixed_when_the_class_is_made(monkeypatch):
    monkeypatch.setattr(zorith_api, "DEFAULT_ZORITH_API_VERSION", 9)
    assert zorith_api.ApiClient.__init__.__defaults__ == (3, None, None)
    assert zorith_api.ApiClient("http://h", "t")._api_version == 3



def test_loading_sends_nothing_logs_nothing_and_loads_no_other_client():
    result = run_python("""
        import logging, socket, sys
        records = []
        class Keep(logging.Handler):
            def emit(self, record):
                records.append(record)
        logging.getLogger().addHandler(Keep())
        logging.getLogger().setLevel(logging.DEBUG)
        def refuse(*args, **kwargs):
            raise AssertionError("a connection was opened")
        socket.socket.connect = refuse
        import sdk.zorith_api
        others = [m for m in ("sdk.ledra_api", "sdk.gmill_api", "sdk.hly_api") if m in sys.modules]
        print(others, [r.name for r in records])
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["[]", "[]"]


@pytest.mark.parametrize("old, missing", [
    ("def join_url_parts", "join_url_parts"),
    ("class BadRequestError", "BadRequestError"),
])
def test_a_missing_outside_name_fails_the_load(tmp_path, old, missing):
    root = tmp_path / "sdk"
    shutil.copytree(os.path.dirname(sdk.__file__), root)
    for name in ("utils.py", "exceptions.py"):
        path = root / name
        path.write_text(path.read_text().replace(old, old.split()[0] + " _renamed"))
    result = run_python("import sdk.zorith_api", str(tmp_path))
    assert "ImportError" in result.stderr and missing in result.stderr, result.stderr
