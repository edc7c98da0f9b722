"""Where the access-control, connection, classification and protection-policy methods stand
in the client class, their parameters, defaults and documentation."""

import pytest

from sdk import hly_api

from hly_wire import check_order, check_signature

DATA_PROTECTION = [
    "create_connection", "get_all_connections", "get_connection", "update_connection",
    "delete_connection", "get_pipeline_commits_using_connection",
    "get_pipeline_commit_counts_using_connection", "get_all_connection_audits",
    "get_all_connection_audits_last_30_days", "get_audits_for_connection",
    "get_all_connection_tags", "get_classification_catalog_list", "commit_classification_rules",
    "get_new_classification_rule", "get_protection_policy_list", "get_new_protection_policy",
    "create_protection_policy", "set_default_write_protection_policy",
    "set_default_read_protection_policy", "export_protection_policies",
    "import_protection_policies", "get_new_policy_procedure", "create_policy_procedure",
    "create_classification_rule", "get_new_classification_classifier",
    "create_classification_classifier", "get_classification_classifier_list",
    "delete_classification_classifier",
]
# Members without documentation: the classification and protection-policy ones.
UNDOCUMENTED = set(DATA_PROTECTION[11:])

# Client-core and job-runner neighbours, in class order (other groups stand between).
ORDER = ["__init__", "login"] + DATA_PROTECTION + [
    "get_pipeline_acl", "set_pipeline_acl", "get_topology_acl", "set_topology_acl",
    "update_topology_permissions", "get_subscription_acl", "set_subscription_acl",
    "update_subscription_permissions", "get_provisioning_agent_acl",
    "set_provisioning_agent_acl", "update_provisioning_agent_permissions",
    "get_deployment_acl", "set_deployment_acl", "update_deployment_permissions",
    "get_scheduled_task_acl", "set_scheduled_task_acl", "update_scheduled_task_permissions",
    "get_alert_acl", "set_alert_acl", "update_alert_permissions",
    "wait_for_job_status",
    "get_job_status_history_for_run", "get_job_acl", "set_job_acl", "start_job",
    "wait_for_deployment_statuses",
    "get_report_definition_acl", "set_report_definition_acl",
    "update_report_definition_permissions",
    "get_server_info",
    "update_job_permissions", "update_pipeline_permissions", "update_gmill_permissions",
    "get_executor_acl", "set_executor_acl", "get_connection_acl", "update_connection_acl",
    "update_connection_permissions",
    "get_all_executor_stats", "disable_connection_pool",
]

ACL_SIGNATURES = {
    "get_pipeline_acl": "pipeline_id",
    "set_pipeline_acl": "pipeline_id pipeline_acl_json",
    "update_pipeline_permissions": "data pipeline_id subject_id",
    "get_topology_acl": "topology_id",
    "set_topology_acl": "topology_id topology_acl_json",
    "update_topology_permissions": "body topology_id subject_id",
    "get_job_acl": "job_id",
    "set_job_acl": "job_id job_acl_json",
    "update_job_permissions": "data job_id subject_id",
    "get_executor_acl": "executor_id",
    "set_executor_acl": "executor_id executor_acl_json",
    "update_gmill_permissions": "data gmill_id subject_id",
    "get_connection_acl": "connection_id",
    "update_connection_acl": "connection_id body",
    "update_connection_permissions": "body connection_id subject_id",
    "get_subscription_acl": "subscription_id",
    "set_subscription_acl": "subscription_id subscription_acl_json",
    "update_subscription_permissions": "body subscription_id subject_id",
    "get_provisioning_agent_acl": "qrn_agent_id",
    "set_provisioning_agent_acl": "qrn_agent_id qrn_agent_acl_json",
    "update_provisioning_agent_permissions": "body qrn_agent_id subject_id",
    "get_deployment_acl": "deployment_id",
    "set_deployment_acl": "deployment_id deployment_acl_json",
    "update_deployment_permissions": "body deployment_id subject_id",
    "get_scheduled_task_acl": "scheduled_task_id",
    "set_scheduled_task_acl": "scheduled_task_id scheduled_task_acl_json",
    "update_scheduled_task_permissions": "body scheduled_task_id subject_id",
    "get_alert_acl": "alert_id",
    "set_alert_acl": "alert_id alert_acl_json",
    "update_alert_permissions": "body alert_id subject_id",
    "get_report_definition_acl": "report_definition_id",
    "set_report_definition_acl": "report_definition_id report_definition_acl_json",
    "update_report_definition_permissions": "data report_definition_id subject_id",
}
SIGNATURES = {name: (parameters, None) for name, parameters in ACL_SIGNATURES.items()}
SIGNATURES.update({
    "create_connection": ("body", None),
    "get_all_connections": ("organization connection_type filter_text offset len order_by "
                            "order with_total_count",
                            (None, None, None, None, "NAME", "ASC", False)),
    "get_connection": ("connection_id", None),
    "update_connection": ("connection_id body", None),
    "delete_connection": ("connection_id", None),
    "get_pipeline_commits_using_connection": ("connection_id", None),
    "get_pipeline_commit_counts_using_connection": ("connection_id", None),
    "get_all_connection_audits": ("org_id offset len_ sort_field sort_order start_time "
                                  "end_time", (None, None, None, None, 0, -1)),
    "get_all_connection_audits_last_30_days": ("org_id offset len_ sort_field sort_order",
                                               (None, None, None, None)),
    "get_audits_for_connection": ("connection_id", None),
    "get_all_connection_tags": ("organization parent_id offset len_ order",
                                (None, None, None, "ASC")),
    "get_classification_catalog_list": ("", None),
    "commit_classification_rules": ("id_", None),
    "get_new_classification_rule": ("id_", None),
    "create_classification_rule": ("body", None),
    "get_new_classification_classifier": ("id_", None),
    "create_classification_classifier": ("body", None),
    "get_classification_classifier_list": ("id_", None),
    "delete_classification_classifier": ("id_", None),
    "get_protection_policy_list": ("", None),
    "get_new_protection_policy": ("", None),
    "create_protection_policy": ("body", None),
    "set_default_write_protection_policy": ("policy_id", None),
    "set_default_read_protection_policy": ("policy_id", None),
    "export_protection_policies": ("policy_ids", None),
    "import_protection_policies": ("policies_file", None),
    "get_new_policy_procedure": ("id_", None),
    "create_policy_procedure": ("body", None),
})


def test_members_stand_in_class_order():
    check_order(ORDER, SIGNATURES)
    assert len(SIGNATURES) == 33 + 28


@pytest.mark.parametrize("name", sorted(SIGNATURES))
def test_parameters_defaults_and_documentation(name):
    function = check_signature(name, SIGNATURES)
    if name in UNDOCUMENTED:
        assert function.__doc__ is None
    else:
        assert function.__doc__.splitlines()[0].endswith(".")
        for parameter in SIGNATURES[name][0].split():
            assert "\n            {} (".format(parameter) in function.__doc__
        assert ":py:class:`hly_api.Command`" in function.__doc__


def test_documentation_reads_as_the_members_say():
    assert hly_api.ApiClient.update_gmill_permissions.__doc__ == (
        "Update the permissions of a subject on an engine.\n\n"
        "        Args:\n"
        "            data (:obj:`dict`): The permission attributes to change.\n"
        "            gmill_id (:obj:`str`): Engine ID.\n"
        "            subject_id (:obj:`str`): ID of the subject whose permissions change.\n\n"
        "        Returns:\n"
        "            An instance of :py:class:`hly_api.Command`.\n"
        "        ")
    doc = hly_api.ApiClient.get_all_connection_audits.__doc__
    assert "end_time (:obj:`int`, optional): End of the time range. Default: ``-1``." in doc
