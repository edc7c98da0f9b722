"""Server information, service descriptions and translations."""

import pytest
import requests

from sdk import hly_api

DESCRIPTIONS = [
    ("get_connection_api", "connection"), ("get_security_api", "security"),
    ("get_pipelinestore_api", "pipelinestore"), ("get_job_api", "jobrunner"),
    ("get_topology_api", "topology"), ("get_scheduler_api", "scheduler"),
    ("get_notification_api", "notification"), ("get_report_api", "reporting"),
    ("get_sla_api", "sla"),
]


@pytest.mark.parametrize("api_version", [1, 3])
def test_server_info(helmary, api_version):
    helmary.expect_request("/rest/v{}/server/info".format(api_version)).respond_with_json(
        {"version": "3.9"})
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=api_version)
    command = client.get_server_info()
    assert type(command) is hly_api.Command and command.api_client is client
    assert command.response.json() == {"version": "3.9"}


def test_server_info_passes_the_rest_segment(client, monkeypatch):
    calls = []
    monkeypatch.setattr(hly_api.ApiClient, "_get", lambda self, **kwargs: calls.append(kwargs))
    client.get_server_info()
    assert calls == [{"app": None, "endpoint": "/v1/server/info", "rest": "rest"}]


@pytest.mark.parametrize("method, app", DESCRIPTIONS)
@pytest.mark.parametrize("document", [{"swagger": "2.0", "paths": {}}, [1, "two"]])
def test_service_descriptions_return_the_decoded_document(helmary, client, method, app,
                                                          document):
    helmary.expect_request("/{}/rest/swagger.json".format(app)).respond_with_json(document)
    assert getattr(client, method)() == document


def test_service_descriptions_have_no_version_and_no_rest_argument(client, monkeypatch):
    calls = []

    class Answer:
        def json(self):
            return {}

    def fake_get(self, **kwargs):
        calls.append(kwargs)
        return Answer()

    monkeypatch.setattr(hly_api.ApiClient, "_get", fake_get)
    client.api_version = 9
    for method, _ in DESCRIPTIONS:
        getattr(client, method)()
    hly_api.ApiClient.get_translations_json(client)
    assert calls == [{"app": app, "endpoint": "swagger.json"} for _, app in DESCRIPTIONS] + [
        {"app": "assets", "endpoint": "en.json", "rest": "i18n"}]


def test_translations(helmary, client):
    helmary.expect_request("/assets/i18n/en.json").respond_with_json({"HELLO": "Hello"})
    assert client.get_translations_json() == {"HELLO": "Hello"}


@pytest.mark.parametrize("body", ["", "<html></html>"])
def test_a_body_that_is_not_json_raises_the_decoding_error(helmary, client, body):
    helmary.expect_request("/sla/rest/swagger.json").respond_with_data(body)
    with pytest.raises(requests.exceptions.JSONDecodeError):
        client.get_sla_api()


def test_errors_are_mapped(helmary, client):
    helmary.expect_request("/jobrunner/rest/swagger.json").respond_with_data("down", status=503)
    with pytest.raises(requests.exceptions.HTTPError, match="^down$"):
        client.get_job_api()
