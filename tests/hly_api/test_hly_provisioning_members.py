"""Where the provisioning, report, scheduler, notification and SLA methods stand in the client
class, their parameters and defaults, and what they hand get_params."""

import pytest

from hly_wire import check_handed, check_order, check_signature

# These members and the client-core neighbours they stand between, in class order.
ORDER = [
    "get_all_job_tags",
    "return_all_provisioning_agents", "return_all_provisioning_agent_versions",
    "get_provisioning_agent", "delete_provisioning_agent", "return_all_deployments",
    "get_deployment",
    "get_deployments_by_status", "get_deployment_status", "create_deployment",
    "update_deployment", "scale_deployment",
    "wait_for_deployment_statuses",
    "start_deployment", "stop_deployment", "deployments_acknowledge_errors",
    "delete_deployment", "delete_deployments",
    "return_all_report_definitions", "return_all_reports_from_definition",
    "get_report_for_given_report_id", "create_new_report_definition",
    "update_report_definition", "delete_report_definition",
    "generate_report_for_report_definition", "download_report",
    "get_server_info",
    "get_job_selection_types", "trigger_selection_info", "get_scheduled_tasks",
    "get_scheduled_task", "create_scheduled_task", "update_scheduled_task",
    "perform_action_on_scheduled_task", "get_all_event_subscriptions",
    "create_event_subscription", "update_event_subscription", "delete_event_subscription",
    "event_subscription_acknowledge_error", "get_all_subscription_audits",
    "get_all_executor_stats",
    "get_all_alerts", "acknowledge_alert", "delete_alert", "get_resource_alerts",
    "add_data_sla", "get_data_sla", "activate_data_sla", "deactivate_data_sla",
    "delete_data_sla",
    "get_connection_api",
]

SORTED_PAGE = "organization offset len order_by order"
ALERT_LIST = "offset len order_by order alert_status"
SIGNATURES = {
    "return_all_provisioning_agents": (SORTED_PAGE + " version with_wrapper", (None, False)),
    "return_all_provisioning_agent_versions": ("organization offset len with_wrapper", (False,)),
    "get_provisioning_agent": ("agent_id", None),
    "delete_provisioning_agent": ("agent_id", None),
    "return_all_deployments": (SORTED_PAGE + " qrn_agent_id deployment_status with_wrapper",
                               (False,)),
    "get_deployments_by_status": (SORTED_PAGE + " deployment_status with_wrapper", (False,)),
    "get_deployment_status": ("organization offset len with_wrapper", (False,)),
    "create_deployment": ("body", None),
    "update_deployment": ("deployment_id body", None),
    "scale_deployment": ("deployment_id num_instances", None),
    "start_deployment": ("deployment_id qrn_agent_id", None),
    "stop_deployment": ("deployment_id", None),
    "deployments_acknowledge_errors": ("body", None),
    "delete_deployment": ("deployment_id", None),
    "delete_deployments": ("body", None),
    "return_all_report_definitions": (SORTED_PAGE + " filter_text", None),
    "return_all_reports_from_definition": ("report_definition_id offset len", None),
    "get_report_for_given_report_id": ("report_definition_id report_id", None),
    "create_new_report_definition": ("body", None),
    "update_report_definition": ("report_definition_id body", None),
    "delete_report_definition": ("report_definition_id", None),
    "generate_report_for_report_definition": ("report_definition_id trigger_time", None),
    "download_report": ("report_definition_id report_id report_format", None),
    "get_job_selection_types": ("api_version", None),
    "trigger_selection_info": ("data api_version", None),
    "get_scheduled_tasks": ("order_by offset len api_version", None),
    "get_scheduled_task": ("id run_info audit_info api_version", None),
    "create_scheduled_task": ("data api_version", None),
    "update_scheduled_task": ("data id api_version", None),
    "perform_action_on_scheduled_task": ("id action api_version", None),
    "get_all_event_subscriptions": (SORTED_PAGE + " with_wrapper", (False,)),
    "create_event_subscription": ("body", None),
    "update_event_subscription": ("body", None),
    "delete_event_subscription": ("subscription_id", None),
    "event_subscription_acknowledge_error": ("subscription_id", None),
    "get_all_subscription_audits": ("offset len_ order_by order with_wrapper",
                                    (None, None, "CREATED_TIME", "ASC", False)),
    "get_all_alerts": (ALERT_LIST + " filter_text with_wrapper",
                       (None, None, "TRIGGERED_ON", "ASC", "ACTIVE", None, False)),
    "acknowledge_alert": ("body", None),
    "delete_alert": ("body", None),
    "get_resource_alerts": ("resource_id " + ALERT_LIST + " with_wrapper",
                            (None, None, "TRIGGERED_ON", "ASC", "ACTIVE", False)),
    "add_data_sla": ("sla_json", None),
    "get_data_sla": ("organization topology_commit_id", None),
    "activate_data_sla": ("sla_ids", None),
    "deactivate_data_sla": ("sla_ids", None),
    "delete_data_sla": ("sla_ids", None),
}


def test_members_stand_in_class_order():
    check_order(ORDER, SIGNATURES)


@pytest.mark.parametrize("name", sorted(SIGNATURES))
def test_parameters_defaults_and_documentation(name):
    function = check_signature(name, SIGNATURES)
    assert function.__doc__.splitlines()[0].endswith(".")
    for parameter in SIGNATURES[name][0].split():
        assert "\n            {} (".format(parameter) in function.__doc__


@pytest.mark.parametrize("method, args, parameters, exclusions", [
    ("return_all_provisioning_agents", ("o1", 0, 10, "NAME", "ASC"),
     {"organization": "o1", "offset": 0, "len": 10, "order_by": "NAME", "order": "ASC",
      "version": None, "with_wrapper": False}, "self"),
    ("scale_deployment", ("d1", 3), {"deployment_id": "d1", "num_instances": 3},
     ("self", "deployment_id")),
    ("start_deployment", ("d1", "a1"), {"deployment_id": "d1", "qrn_agent_id": "a1"},
     ("self", "deployment_id")),
    ("generate_report_for_report_definition", ("r1", 5),
     {"report_definition_id": "r1", "trigger_time": 5}, ("self", "report_definition_id")),
    ("download_report", ("r1", "x", "PDF"),
     {"report_definition_id": "r1", "report_id": "x", "report_format": "PDF"},
     ("self", "report_definition_id", "report_id")),
    ("get_scheduled_tasks", ("NAME", 0, 5, 1),
     {"order_by": "NAME", "offset": 0, "len": 5, "api_version": 1}, ("self", "api_version")),
    ("get_scheduled_task", ("t1", True, False, 1),
     {"id": "t1", "run_info": True, "audit_info": False, "api_version": 1},
     ("self", "id", "api_version")),
    ("perform_action_on_scheduled_task", ("t1", "KILL", 1),
     {"id": "t1", "action": "KILL", "api_version": 1}, ("self", "id", "api_version")),
    ("get_all_event_subscriptions", ("o1", 0, 10, "NAME", "ASC"),
     {"organization": "o1", "offset": 0, "len": 10, "order_by": "NAME", "order": "ASC",
      "with_wrapper": False}, "self"),
    ("get_all_subscription_audits", (),
     {"offset": None, "len_": None, "order_by": "CREATED_TIME", "order": "ASC",
      "with_wrapper": False}, "self"),
    ("get_all_alerts", (),
     {"offset": None, "len": None, "order_by": "TRIGGERED_ON", "order": "ASC",
      "alert_status": "ACTIVE", "filter_text": None, "with_wrapper": False}, "self"),
    ("get_resource_alerts", ("r1",),
     {"resource_id": "r1", "offset": None, "len": None, "order_by": "TRIGGERED_ON",
      "order": "ASC", "alert_status": "ACTIVE", "with_wrapper": False}, ("self", "resource_id")),
    ("get_data_sla", ("o1", "tc1"), {"organization": "o1", "topology_commit_id": "tc1"}, "self"),
])
def test_what_get_params_is_handed(helmary, client, handed, method, args, parameters,
                                   exclusions):
    check_handed(helmary, client, handed, (method, args, {}), parameters, exclusions)
