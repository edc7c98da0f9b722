"""The management-server module's members document themselves in the engine module's style,
except the members that have no documentation at all."""

import pydoc

import doc_style
import pytest

from sdk import hly_api

MEMBERS = list(doc_style.members(hly_api, "sdk.hly_api"))

# The members whose documentation is None.
UNDOCUMENTED = {
    "__init__", "update_organization", "get_all_organizations", "get_organization_configuration",
    "update_organization_configuration", "get_organization_global_configurations",
    "update_organization_global_configurations", "get_classification_catalog_list",
    "commit_classification_rules", "get_new_classification_rule", "get_protection_policy_list",
    "get_new_protection_policy", "create_protection_policy",
    "set_default_write_protection_policy", "set_default_read_protection_policy",
    "export_protection_policies", "import_protection_policies", "get_new_policy_procedure",
    "create_policy_procedure", "create_classification_rule", "get_new_classification_classifier",
    "create_classification_classifier", "get_classification_classifier_list",
    "delete_classification_classifier", "commit_pipeline", "get_pipeline_commit",
    "get_pipelines_commit", "save_pipeline_commit", "publish_pipeline_commit",
    "create_pipeline_draft", "get_all_user_roles", "get_connection_api", "get_security_api",
    "get_pipelinestore_api", "get_job_api", "get_topology_api", "get_scheduler_api",
    "get_notification_api", "get_translations_json", "get_report_api", "get_sla_api", "_delete",
    "_get", "_post", "_put", "_handle_http_error", "disable_connection_pool",
}
# The members that return nothing.
RETURN_NOTHING = {
    ("ApiClient", "wait_for_job_status"), ("ApiClient", "wait_for_deployment_statuses"),
    ("StartJobsCommand", "wait_for_pipelines"), ("JobStartStopCommand", "wait_for_job_status"),
    ("DeploymentStartStopCommand", "wait_for_deployment_statuses"),
    ("AdminToolApiClient", "login"), ("AdminToolApiClient", "logout"),
}


def documented(cls, name):
    if cls is hly_api.ApiClient:
        return name not in UNDOCUMENTED
    return name != "__init__" and (cls is not hly_api.AdminToolApiClient or not name.startswith("_"))


@pytest.mark.parametrize("cls, name, function", [
    pytest.param(*member, id="{}.{}".format(member[0].__name__, member[1]))
    for member in MEMBERS if documented(member[0], member[1])])
def test_every_documented_member_documents_its_arguments_and_result(cls, name, function):
    doc_style.check(cls, name, function,
                    returns_value=(cls.__name__, name) not in RETURN_NOTHING)


@pytest.mark.parametrize("cls, name, function", [
    pytest.param(*member, id="{}.{}".format(member[0].__name__, member[1]))
    for member in MEMBERS if not documented(member[0], member[1])])
def test_the_members_without_documentation_have_none(cls, name, function):
    assert function.__doc__ is None


def test_the_command_waits_and_the_token_are_documented():
    public = {(cls.__name__, name) for cls, name, _ in MEMBERS if documented(cls, name)}
    assert {("CreateComponentsCommand", "full_auth_token"),
            ("StartJobsCommand", "wait_for_pipelines"),
            ("JobStartStopCommand", "wait_for_job_status"),
            ("DeploymentStartStopCommand", "wait_for_deployment_statuses"),
            ("ApiClient", "login")} <= public
    assert hly_api.ApiClient.login.__doc__ and hly_api.ApiClient._get.__doc__ is None


def test_help_shows_summary_arguments_and_result():
    text = pydoc.render_doc(hly_api.ApiClient.start_job, renderer=pydoc.plaintext)
    for part in ["start_job(self, job_id)", "Start a job.", "Args:",
                 "job_id (:obj:`str`): Job ID.", "Returns:",
                 "An instance of :py:class:`hly_api.JobStartStopCommand`."]:
        assert part in text
