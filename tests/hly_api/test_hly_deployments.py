"""Provisioning agents and deployments, and the deployment wait on a start or stop."""

import json

import pytest
from werkzeug import Response

from sdk import exceptions, hly_api
from sdk.exceptions import DeploymentInactiveError

from hly_wire import call, refused, row, run

PR = "/provisioning/rest"
PAGE = {"organization": "o1", "offset": "0", "len": "10", "withWrapper": "False"}
SORTED = dict(PAGE, orderBy="NAME", order="ASC")

CASES = [
    row(call("return_all_provisioning_agents", "o1", 0, 10, "NAME", "ASC"), "GET",
        PR + "/v1/qrnAgents", query=SORTED),
    row(call("return_all_provisioning_agents", "o1", 0, 10, "NAME", "ASC", "3.1", True), "GET",
        PR + "/v1/qrnAgents", query=dict(SORTED, version="3.1", withWrapper="True")),
    row(call("return_all_provisioning_agent_versions", "o1", 0, 10), "GET",
        PR + "/v1/qrnAgents/versions", query=PAGE),
    row(call("get_provisioning_agent", "a1"), "GET", PR + "/v1/qrnAgent/a1"),
    row(call("delete_provisioning_agent", agent_id="a1"), "DELETE", PR + "/v1/qrnAgent/a1"),
    row(call("return_all_deployments", "o1", 0, 10, "NAME", "ASC", "a1", "ACTIVE"), "GET",
        PR + "/v1/deployments", query=dict(SORTED, qrnAgentId="a1", deploymentStatus="ACTIVE")),
    row(call("get_deployments_by_status", "o1", 0, 10, "NAME", "ASC", "INACTIVE", True), "GET",
        PR + "/v1/deployments/byStatus",
        query=dict(SORTED, deploymentStatus="INACTIVE", withWrapper="True")),
    row(call("get_deployment_status", "o1", 0, 10), "GET", PR + "/v1/deployments/status",
        query=PAGE),
    row(call("create_deployment", {"name": "d", "type": "DOCKER"}), "PUT", PR + "/v1/deployments",
        body={"name": "d", "type": "DOCKER"}),
    row(call("create_deployment", {}), "PUT", PR + "/v1/deployments", body=b"{}"),
    row(call("create_deployment", '{"name": "d"}'), "PUT", PR + "/v1/deployments",
        body=b'"{\\"name\\": \\"d\\"}"'),
    row(call("update_deployment", "d1", {"name": "e"}), "POST", PR + "/v1/deployment/d1",
        body={"name": "e"}),
    row(call("update_deployment", "d1", {}), "POST", PR + "/v1/deployment/d1"),
    row(call("update_deployment", "d1", '{"name":"e"}'), "POST", PR + "/v1/deployment/d1",
        body=b'{"name":"e"}'),
    row(call("scale_deployment", "d1", 3), "POST", PR + "/v1/deployment/d1/scale",
        query={"numInstances": "3"}),
    row(call("start_deployment", "d1", "a1"), "POST", PR + "/v1/deployment/d1/start",
        query={"qrnAgentId": "a1"}, result="DeploymentStartStopCommand"),
    row(call("stop_deployment", "d1"), "POST", PR + "/v1/deployment/d1/stop",
        result="DeploymentStartStopCommand"),
    row(call("deployments_acknowledge_errors", ["d1", "d2"]), "POST",
        PR + "/v1/deployments/acknowledgeErrors", body=["d1", "d2"]),
    row(call("deployments_acknowledge_errors", []), "POST",
        PR + "/v1/deployments/acknowledgeErrors"),
    row(call("delete_deployment", 42), "DELETE", PR + "/v1/deployment/42"),
    row(call("delete_deployments", ["d1"]), "POST", PR + "/v1/deployments/deleteDeployments",
        body=["d1"]),
    row(call("delete_deployments", '["d1"]'), "POST", PR + "/v1/deployments/deleteDeployments",
        body=b'["d1"]'),
    row(call("delete_deployments", []), "POST", PR + "/v1/deployments/deleteDeployments"),
]


@pytest.mark.parametrize("case", CASES)
def test_provisioning_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_clients_version_fills_every_path(helmary):
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=2)
    helmary.expect_request(PR + "/v2/qrnAgents/versions").respond_with_json({})
    helmary.expect_request(PR + "/v2/deployment/d1/stop", method="POST").respond_with_json({})
    client.return_all_provisioning_agent_versions("o1", 0, 10)
    client.stop_deployment("d1")
    assert [entry[0].path for entry in helmary.log] == [PR + "/v2/qrnAgents/versions",
                                                         PR + "/v2/deployment/d1/stop"]


def test_ids_go_in_as_one_encoded_segment(helmary, client):
    helmary.expect_request(PR + "/v1/deployment/a/b?c/start", method="POST").respond_with_json({})
    client.start_deployment("a/b?c", "a1")
    assert helmary.log[0][0].environ["REQUEST_URI"] == PR + "/v1/deployment/a%2Fb%3Fc/start?qrnAgentId=a1"
    with pytest.raises(ValueError):
        client.get_provisioning_agent("..")
    assert len(helmary.log) == 1


@pytest.mark.parametrize("called", [
    call("return_all_provisioning_agents", "o1", 0, 10, "NAME"),
    call("return_all_deployments", "o1", 0, 10, "NAME", "ASC", "a1"),
    call("scale_deployment", "d1"),
    call("start_deployment", "d1"),
    call("stop_deployment"),
    call("create_deployment", {}, {}),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)


def test_errors_reach_the_caller(helmary, client):
    helmary.expect_request(PR + "/v1/deployment/d1/start", method="POST").respond_with_json(
        {"ISSUES": [{"code": "CONNECTION_07", "message": "agent gone"}]}, status=500)
    with pytest.raises(exceptions.ConnectionError) as raised:
        client.start_deployment("d1", "a1")
    assert raised.value.message == "agent gone"


class TestStartedDeploymentWait:
    """start_deployment's command waits for the deployment its answer names."""

    def script(self, helmary, verb, statuses):
        helmary.expect_oneshot_request(PR + "/v1/deployment/d1/" + verb, method="POST") \
            .respond_with_json({"deploymentId": "d7"})
        remaining = list(statuses)

        def status(request):
            document = {"currentDeploymentStatus": {"status": remaining.pop(0) if len(remaining) > 1
                                                    else remaining[0]}}
            return Response(json.dumps(document), content_type="application/json")

        helmary.expect_request(PR + "/v1/deployment/d7", method="GET").respond_with_handler(status)

    def polls(self, helmary):
        return [entry[0].path for entry in helmary.log[1:]]

    def test_reaches_the_status(self, helmary, client, fake_clock):
        self.script(helmary, "start", ["DEACTIVATED", "ACTIVATING", "ACTIVE"])
        command = client.start_deployment("d1", "a1")
        assert command.wait_for_deployment_statuses(["ACTIVE"], timeout_sec=30) is None
        assert self.polls(helmary) == [PR + "/v1/deployment/d7"] * 3
        assert fake_clock.sleeps == [1, 1]

    def test_stop_waits_the_same_way(self, helmary, client, fake_clock):
        self.script(helmary, "stop", ["DEACTIVATING", "DEACTIVATED"])
        client.stop_deployment("d1").wait_for_deployment_statuses(["DEACTIVATED", "INACTIVE"])
        assert len(self.polls(helmary)) == 2

    def test_inactive_error_raises(self, helmary, client, fake_clock):
        self.script(helmary, "start", ["ACTIVATING", "INACTIVE_ERROR"])
        command = client.start_deployment("d1", "a1")
        with pytest.raises(DeploymentInactiveError,
                           match="^Deployment status changed to INACTIVE_ERROR$"):
            command.wait_for_deployment_statuses(["ACTIVE", "INACTIVE_ERROR"])
        assert len(self.polls(helmary)) == 2

    def test_timeout_raises(self, helmary, client, fake_clock):
        self.script(helmary, "start", ["ACTIVATING"])
        command = client.start_deployment("d1", "a1")
        with pytest.raises(Exception, match="^Timed out after 5 seconds while waiting for status.$"):
            command.wait_for_deployment_statuses(["ACTIVE"], 5)
        assert len(self.polls(helmary)) == 6
        assert sum(fake_clock.sleeps) == 5
