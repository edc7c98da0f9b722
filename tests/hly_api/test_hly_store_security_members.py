"""Where the pipeline-store, topology and security methods stand in the client class, their
parameters, defaults and documentation, and what they hand get_params."""

import io

import pytest

from sdk import hly_api

from hly_wire import check_order, check_signature, check_handed, transport_calls

# In class order, with client-core anchors between the runs.
ORDER = [
    "__init__", "login",
    "get_available_add_ons", "get_current_user", "get_component_types", "get_components",
    "create_components", "activate_components", "deactivate_components", "delete_components",
    "get_all_login_audits", "get_all_action_audits", "create_organization",
    "update_organization", "get_all_organizations", "get_organization_configuration",
    "update_organization_configuration", "get_organization_global_configurations",
    "update_organization_global_configurations", "create_user", "update_user_password",
    "get_all_users", "get_user", "update_user", "deactivate_users", "delete_user",
    "delete_users", "create_group", "get_all_groups", "get_group", "update_group",
    "delete_group", "delete_groups",
    "commit_pipeline", "get_pipeline_commit", "get_pipeline_commits", "get_pipelines_commit",
    "get_latest_pipeline_commit", "save_pipeline_commit", "publish_pipeline_commit",
    "get_all_pipeline_labels", "delete_pipeline_labels", "get_pipelines_count",
    "get_pipeline_tags", "create_pipeline_draft", "delete_pipeline", "delete_pipeline_commit",
    "duplicate_pipeline", "export_pipelines", "return_all_pipelines",
    "return_all_pipeline_fragments", "import_pipelines",
    "wait_for_job_status",
    "wait_for_deployment_statuses",
    "return_all_topologies", "get_topology_for_commit_id", "get_topology_commits",
    "create_topology", "create_topology_draft", "update_topology", "validate_topology",
    "import_topologies", "export_topologies", "delete_topologies", "delete_topology_versions",
    "publish_topology",
    "return_all_pipeline_templates", "get_pipelines_using_fragment",
    "update_pipelines_with_fragment_commit_version",
    "get_all_user_roles",
    "get_server_info",
    "is_ldap_enabled",
    "get_job_record_throughput_time_series",
    "get_pipelines_created_by_users_in_a_group",
    "get_users_not_belonging_to_group", "get_logged_in_users", "get_user_with_no_login_activity",
    "get_users_created_during_time_frame",
    "get_all_user_actions_for_user", "get_all_user_actions_for_org",
    "get_all_user_actions_requested_by_user", "get_all_login_audits_for_user",
    "get_all_login_audits_for_org", "get_all_active_user_sessions_for_org",
    "get_all_active_user_sessions_for_all_orgs",
    "get_component_version_range",
    "get_connection_api", "disable_connection_pool",
]

N = None
FILTERS = ("organization pipeline_label_id offset len order_by order system filter_text "
           "only_published execution_modes start_time end_time user_ids draft")
AUDITS = ("org_id offset len_ sort_field sort_order start_time end_time", (N, N, N, N, 0, -1))
USER_ACTIONS = ("user_id org_id offset len sort_field sort_order with_wrapper",
                (N, N, "TIME", N, False))
REPORT = ("org_id offset len sort_field sort_order group start_time end_time", None)
SESSIONS = ("offset len sort_field sort_order with_wrapper", (N, N, "EXPIRY_TIME", "DESC", False))
SIGNATURES = {
    "commit_pipeline": ("organization new_pipeline execution_mode template_commit_id "
                        "import_pipeline fragment pipeline_type body",
                        (N, N, "STANDALONE", N, N, N, N, N)),
    "get_pipeline_commit": ("commit_id", None),
    "get_pipeline_commits": ("pipeline_id organization offset len_ order only_published "
                             "with_wrapper", (N, N, N, "ASC", N, False)),
    "get_pipelines_commit": ("body", None),
    "get_latest_pipeline_commit": ("pipeline_id user only_published", (N, N)),
    "save_pipeline_commit": ("commit_id validate include_library_definitions body", (N, N, N)),
    "publish_pipeline_commit": ("commit_id commit_message", (N,)),
    "create_pipeline_draft": ("commit_id authoring_gmill_id authoring_gmill_version", (N, N)),
    "delete_pipeline_commit": ("pipeline_commit_id", None),
    "get_pipelines_count": ("organization system", None),
    "return_all_pipelines": (FILTERS, (-1, -1, N, N)),
    "return_all_pipeline_fragments": (FILTERS, (-1, -1, N, N)),
    "return_all_pipeline_templates": ("pipeline_label_id offset len order_by order system "
                                      "filter_text execution_modes start_time end_time user_ids",
                                      (-1, -1, N)),
    "get_pipelines_using_fragment": ("fragment_commit_id offset len order_by order", None),
    "get_pipelines_created_by_users_in_a_group": (
        "group organization offset len order_by order system filter_text only_published "
        "execution_modes start_time end_time", None),
    "get_all_pipeline_labels": ("organization parent_id offset len order", (N, N, N, N)),
    "delete_pipeline_labels": ("body", None),
    "get_pipeline_tags": ("pipeline_id", None),
    "delete_pipeline": ("pipeline_id", None),
    "duplicate_pipeline": ("pipeline_commit_id body", None),
    "export_pipelines": ("fragments body include_plain_text_credentials", (N, N, False)),
    "import_pipelines": ("commit_message pipelines_file fragments", None),
    "update_pipelines_with_fragment_commit_version": (
        "body from_fragment_commit_id to_fragment_commit_id", None),
    "return_all_topologies": ("organization offset len order_by order with_wrapper filter_text",
                              (False, N)),
    "get_topology_for_commit_id": ("commit_id organization validate", (N, N)),
    "get_topology_commits": ("topology_id organization offset len order with_wrapper",
                             (0, -1, "ASC", False)),
    "create_topology": ("topology_json", None),
    "create_topology_draft": ("commit_id", None),
    "update_topology": ("commit_id topology_json", None),
    "validate_topology": ("commit_id", None),
    "import_topologies": ("topologies_file update_num_instances update_runtime_parameters "
                          "update_labels update_migrate_offsets", (False,) * 4),
    "export_topologies": ("body", (N,)),
    "delete_topologies": ("topologies_json", None),
    "delete_topology_versions": ("commits_json", None),
    "publish_topology": ("commit_id commit_message", None),
    "get_available_add_ons": ("", None),
    "get_current_user": ("", None),
    "get_component_types": ("", None),
    "get_components": ("org_id component_type_id offset len order_by order with_wrapper",
                       ("LAST_VALIDATED_ON", "ASC", False)),
    "create_components": ("org_id component_type number_of_components active", (True,)),
    "activate_components": ("org_id components_json", None),
    "deactivate_components": ("org_id components_json", None),
    "delete_components": ("org_id components_json", None),
    "get_all_user_roles": ("", None),
    "is_ldap_enabled": ("", None),
    "get_component_version_range": ("id", None),
    "create_organization": ("body", None),
    "update_organization": ("org_id body", None),
    "get_all_organizations": ("offset len orderBy order active filterText with_wrapper",
                              (N, N, "ID", "ASC", N, N, False)),
    "get_organization_configuration": ("org_id", None),
    "update_organization_configuration": ("org_id body", None),
    "get_organization_global_configurations": ("", None),
    "update_organization_global_configurations": ("body", None),
    "create_user": ("org_id body", None),
    "update_user_password": ("org_id user_id body", None),
    "get_all_users": ("org_id offset len order_by order active filter_text deleted with_wrapper",
                      (N, N, "ID", "ASC", N, N, N, False)),
    "get_user": ("org_id user_id", None),
    "update_user": ("org_id user_id body", None),
    "deactivate_users": ("org_id body", None),
    "delete_user": ("org_id user_id", None),
    "delete_users": ("org_id body", None),
    "create_group": ("org_id body", None),
    "get_all_groups": ("org_id offset len order_by order filter_text deleted with_wrapper",
                       (N, N, "ID", "ASC", N, N, False)),
    "get_group": ("org_id group_id", None),
    "update_group": ("org_id group_id body", None),
    "delete_group": ("org_id group_id", None),
    "delete_groups": ("org_id body", None),
    "get_users_not_belonging_to_group": ("org_id offset len sort_field sort_order group", None),
    "get_logged_in_users": REPORT,
    "get_user_with_no_login_activity": REPORT,
    "get_users_created_during_time_frame": (
        "org_id group offset len sort_field sort_order start_time end_time", None),
    "get_all_login_audits": AUDITS,
    "get_all_action_audits": AUDITS,
    "get_all_user_actions_for_user": USER_ACTIONS,
    "get_all_user_actions_for_org": ("org_id offset len sort_field sort_order with_wrapper",
                                     (N, N, "TIME", N, False)),
    "get_all_user_actions_requested_by_user": USER_ACTIONS,
    "get_all_login_audits_for_user": ("user_id org_id offset len sort_field sort_order "
                                      "with_wrapper", (N, N, N, N, False)),
    "get_all_login_audits_for_org": ("org_id offset len sort_field sort_order with_wrapper",
                                     (N, N, N, N, False)),
    "get_all_active_user_sessions_for_org": ("org_id " + SESSIONS[0], SESSIONS[1]),
    "get_all_active_user_sessions_for_all_orgs": SESSIONS,
}
UNDOCUMENTED = {
    "update_organization", "get_all_organizations", "get_organization_configuration",
    "update_organization_configuration", "get_organization_global_configurations",
    "update_organization_global_configurations", "commit_pipeline", "get_pipeline_commit",
    "get_pipelines_commit", "save_pipeline_commit", "publish_pipeline_commit",
    "create_pipeline_draft", "get_all_user_roles",
}


def test_all_eighty_stand_in_class_order():
    assert len(SIGNATURES) == 80
    check_order(ORDER, SIGNATURES)


@pytest.mark.parametrize("name", sorted(SIGNATURES))
def test_parameters_defaults_and_documentation(name):
    function = check_signature(name, SIGNATURES)
    if name in UNDOCUMENTED:
        assert function.__doc__ is None
    else:
        doc = function.__doc__
        assert doc and "\n" not in doc.splitlines()[0]
        for parameter in SIGNATURES[name][0].split():
            assert "            {} (".format(parameter) in doc
        assert "Returns:" in doc


def test_a_composed_documentation_reads_in_the_module_style():
    assert hly_api.ApiClient.get_topology_commits.__doc__ == (
        "Get the commits of a topology.\n\n"
        "        Args:\n"
        "            topology_id (:obj:`str`): Topology ID.\n"
        "            organization (:obj:`str`): Organization ID.\n"
        "            offset (:obj:`int`, optional): Index of the first item. Default: ``0``.\n"
        "            len (:obj:`int`, optional): Number of items. Default: ``-1``.\n"
        "            order (:obj:`str`, optional): Sort direction, ``ASC`` or ``DESC``. "
        "Default: ``\"ASC\"``.\n"
        "            with_wrapper (:obj:`bool`, optional): Whether the answer is wrapped with "
        "paging information. Default: ``False``.\n\n"
        "        Returns:\n"
        "            An instance of :py:class:`hly_api.Command`.\n"
        "        ")


ARCHIVE = io.BytesIO(b"zip")
USERS = ["u1", "u2", "u3"]


@pytest.mark.parametrize("method, args, parameters, exclusions", [
    ("commit_pipeline", (),
     {"organization": N, "new_pipeline": N, "execution_mode": "STANDALONE",
      "template_commit_id": N, "import_pipeline": N, "fragment": N, "pipeline_type": N,
      "body": N}, ("self", "body")),
    ("get_pipeline_commits", ("p1",),
     {"pipeline_id": "p1", "organization": N, "offset": N, "len_": N, "order": "ASC",
      "only_published": N, "with_wrapper": False}, ("self", "pipeline_id")),
    ("save_pipeline_commit", ("c1",),
     {"commit_id": "c1", "validate": N, "include_library_definitions": N, "body": N},
     ("self", "commit_id", "body")),
    ("create_pipeline_draft", ("c1",),
     {"commit_id": "c1", "authoring_gmill_id": N, "authoring_gmill_version": N},
     ("self", "commit_id")),
    ("return_all_pipelines", tuple("abcdefghij"),
     dict(zip(FILTERS.split(), "abcdefghij"), start_time=-1, end_time=-1, user_ids=N, draft=N),
     "self"),
    ("return_all_pipeline_templates", tuple("abcdefg") + (USERS,),
     dict(zip("pipeline_label_id offset len order_by order system filter_text "
              "execution_modes".split(), tuple("abcdefg") + (USERS,)),
          start_time=-1, end_time=-1, user_ids=N), "self"),
    ("get_pipelines_using_fragment", ("c9", 0, 50, "NAME", "ASC"),
     {"fragment_commit_id": "c9", "offset": 0, "len": 50, "order_by": "NAME", "order": "ASC"},
     ("self", "fragment_commit_id")),
    ("get_all_pipeline_labels", ("o1",),
     {"organization": "o1", "parent_id": N, "offset": N, "len": N, "order": N}, "self"),
    ("export_pipelines", (),
     {"fragments": N, "body": N, "include_plain_text_credentials": False}, ("self", "body")),
    ("import_pipelines", ("m", ARCHIVE, True),
     {"commit_message": "m", "pipelines_file": ARCHIVE, "fragments": True},
     ("self", "pipelines_file")),
    ("return_all_topologies", ("o1", 0, 5, "NAME", "ASC"),
     {"organization": "o1", "offset": 0, "len": 5, "order_by": "NAME", "order": "ASC",
      "with_wrapper": False, "filter_text": N}, "self"),
    ("get_topology_for_commit_id", ("c1",),
     {"commit_id": "c1", "organization": N, "validate": N}, ("self", "commit_id")),
    ("import_topologies", (ARCHIVE,),
     {"topologies_file": ARCHIVE, "update_num_instances": False,
      "update_runtime_parameters": False, "update_labels": False,
      "update_migrate_offsets": False}, ("self", "topologies_file")),
    ("get_components", ("o", "t", 0, 50),
     {"org_id": "o", "component_type_id": "t", "offset": 0, "len": 50,
      "order_by": "LAST_VALIDATED_ON", "order": "ASC", "with_wrapper": False},
     ("self", "org_id")),
    ("get_component_version_range", ("t",), {"id": "t"}, "self"),
    ("get_all_organizations", (),
     {"offset": N, "len": N, "orderBy": "ID", "order": "ASC", "active": N, "filterText": N,
      "with_wrapper": False}, "self"),
    ("get_all_users", ("acme",),
     {"org_id": "acme", "offset": N, "len": N, "order_by": "ID", "order": "ASC", "active": N,
      "filter_text": N, "deleted": N, "with_wrapper": False}, ("self", "org_id")),
    ("get_users_created_during_time_frame", ("acme", "g1", 0, 50, N, N, 1, 2),
     {"org_id": "acme", "group": "g1", "offset": 0, "len": 50, "sort_field": N,
      "sort_order": N, "start_time": 1, "end_time": 2}, ("self", "org_id")),
    ("get_all_login_audits", ("acme",),
     {"org_id": "acme", "offset": N, "len_": N, "sort_field": N, "sort_order": N,
      "start_time": 0, "end_time": -1}, ("self", "org_id")),
    ("get_all_user_actions_for_user", ("u7", "acme"),
     {"user_id": "u7", "org_id": "acme", "offset": N, "len": N, "sort_field": "TIME",
      "sort_order": N, "with_wrapper": False}, ("self", "user_id", "org_id")),
    ("get_all_active_user_sessions_for_all_orgs", (),
     {"offset": N, "len": N, "sort_field": "EXPIRY_TIME", "sort_order": "DESC",
      "with_wrapper": False}, "self"),
])
def test_what_get_params_is_handed(helmary, client, handed, method, args, parameters,
                                   exclusions):
    check_handed(helmary, client, handed, (method, args, {}), parameters, exclusions)


@pytest.mark.parametrize("method, args, transport, keywords", [
    ("get_pipeline_commit", ("c1",), "_get",
     {"app": "pipelinestore", "endpoint": "/v1/pipelineCommit/c1"}),
    ("return_all_pipeline_templates", tuple("abcdefgh"), "_get",
     {"app": "pipelinestore", "endpoint": "v1/pipelines/templates",
      "params": dict(zip("pipelineLabelId offset len orderBy order system filterText "
                         "executionModes".split(), "abcdefgh"), startTime=-1, endTime=-1)}),
    ("get_topology_commits", ("T", "o1"), "_get",
     {"app": "topology", "endpoint": "v1/topology/T/log",
      "params": {"organization": "o1", "offset": 0, "len": -1, "order": "ASC",
                 "withWrapper": False}}),
    ("publish_topology", ("c1", "m"), "_post",
     {"app": "topology", "endpoint": "/v1/topology/c1/publish",
      "params": {"commitMessage": "m"}}),
    ("import_topologies", (ARCHIVE, True, None, None, None), "_post",
     {"app": "topology", "endpoint": "/v1/topologies/importTopologies",
      "params": {"updateNumInstances": True}, "files": {"file": ARCHIVE},
      "headers": {"content-type": None}}),
    ("import_pipelines", ("m", ARCHIVE, None), "_post",
     {"app": "pipelinestore", "endpoint": "/v1/pipelines/importPipelineCommits",
      "params": {"commitMessage": "m"}, "files": {"file": ARCHIVE},
      "headers": {"content-type": None}}),
    ("create_components", ("o", "t", 2), "_put",
     {"app": "security", "endpoint": "/v1/organization/o/components",
      "data": {"componentType": "t", "numberOfComponents": 2, "active": True,
               "organization": "o"}}),
    ("create_topology", (None,), "_put",
     {"app": "topology", "endpoint": "/v1/topologies", "data": None}),
    ("delete_group", ("acme", "g1"), "_delete",
     {"app": "security", "endpoint": "/v1/organization/acme/group/g1"}),
    ("get_all_organizations", (), "_get",
     {"app": "security", "endpoint": "/v1/organizations",
      "params": {"orderBy": "ID", "order": "ASC", "withWrapper": False}}),
])
def test_transport_gets_keywords_only(client, monkeypatch, method, args, transport, keywords):
    class Answer:
        def json(self):
            return [{"fullAuthToken": "t"}]

    calls = transport_calls(monkeypatch, transport, Answer())
    getattr(client, method)(*args)
    assert calls == [((), keywords)]
