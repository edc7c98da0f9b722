"""Where the job-runner and time-series methods stand in the client class, their parameters
and defaults, and what they hand get_params."""

import io

import pytest

from sdk import hly_api

from hly_wire import Stop, check_handed, check_order, check_signature, transport_calls

# Client-core members and the job-runner ones, in class order (other groups stand between).
ORDER = [
    "__init__", "login", "wait_for_job_status",
    "return_all_jobs", "get_jobs_count", "get_jobs", "create_job",
    "create_and_start_job_instances", "get_job", "get_job_committed_offsets", "update_job",
    "upgrade_jobs", "delete_job", "delete_jobs", "import_jobs", "duplicate_job", "export_jobs",
    "get_jobs_status",
    "get_current_job_status",
    "get_all_jobs_status", "get_job_status_history", "get_job_status_history_for_run",
    "start_job", "start_jobs", "stop_job", "force_stop_job", "stop_jobs", "force_stop_jobs",
    "job_acknowledge_error", "jobs_acknowledge_errors", "sync_job", "sync_jobs", "balance_jobs",
    "update_job_policies", "get_job_policies", "get_job_sankey_metrics",
    "get_job_time_series_metrics", "reset_jobs_offset", "upload_job_offset",
    "upload_job_offset_as_json", "get_all_registered_executors",
    "get_all_registered_executor_labels", "get_all_registered_executor_versions", "get_gmill",
    "delete_gmill", "update_gmill_labels", "get_gmill_lables", "get_pipelines_running_in_gmill",
    "balance_gathermills", "update_gmill_resource_thresholds",
    "clear_pipelines_committed_from_gathermill", "get_all_job_tags",
    "get_deployment", "wait_for_deployment_statuses", "get_server_info",
    "get_all_executor_stats", "get_job_metrics", "get_job_latest_metrics",
    "get_job_count_by_status", "get_job_record_count_for_all_runs", "list_acl_audits",
    "get_problematic_jobs", "get_executor_cpu_usage_time_series",
    "get_executor_memory_usage_time_series", "get_job_record_count_time_series",
    "get_job_record_throughput_time_series",
    "get_connection_api", "_delete", "_get", "_post", "_put", "_handle_http_error",
    "disable_connection_pool",
]

PAGE = "offset len with_wrapper"
LISTING = "organization executor_type rimlet offset len with_wrapper"
ENGINE_SERIES = "executor_id time_filter_condition limit start_time end_time"
JOB_SERIES = "job_id gmill_id time_filter_condition limit start_time end_time"
SIGNATURES = {
    "return_all_jobs": ("organization order_by order system removed filter_text job_status "
                        "job_label rimlet offset len executor_type with_wrapper job_tag",
                        (False, None)),
    "get_jobs_count": ("organization removed system", None),
    "get_jobs": ("body", None),
    "create_job": ("body", None),
    "create_and_start_job_instances": ("template_job_id body", None),
    "get_job": ("job_id", None),
    "get_job_committed_offsets": ("job_id", None),
    "update_job": ("job_id job_json", None),
    "upgrade_jobs": ("job_ids", None),
    "delete_job": ("job_id api_version", (None,)),
    "delete_jobs": ("job_ids_json", None),
    "import_jobs": ("jobs_file update_pipeline_refs update_num_instances "
                    "update_runtime_parameters update_labels update_migrate_offsets",
                    (True, False, False, False, True)),
    "duplicate_job": ("job_id body", None),
    "export_jobs": ("body", None),
    "get_jobs_status": ("body", None),
    "get_all_job_tags": ("organization parent_id offset len order", (None, None, None, None)),
    "get_all_jobs_status": ("organization " + PAGE, (False,)),
    "get_job_status_history": ("job_id " + PAGE, (False,)),
    "get_job_status_history_for_run": ("job_status_id " + PAGE, (False,)),
    "start_job": ("job_id", None),
    "start_jobs": ("job_ids_json", None),
    "stop_job": ("job_id", None),
    "force_stop_job": ("job_id", None),
    "stop_jobs": ("job_ids_json", None),
    "force_stop_jobs": ("job_ids_json", None),
    "job_acknowledge_error": ("job_id", None),
    "jobs_acknowledge_errors": ("job_ids_json", None),
    "sync_job": ("job_id", None),
    "sync_jobs": ("job_ids_json", None),
    "balance_jobs": ("job_ids_json", None),
    "update_job_policies": ("body organization", (None,)),
    "get_job_policies": ("job_id organization", (None,)),
    "reset_jobs_offset": ("job_ids", None),
    "upload_job_offset": ("job_id offset_file", None),
    "upload_job_offset_as_json": ("job_id offset_json", None),
    "get_all_registered_executors": ("organization executor_type rimlet label version offset "
                                     "len_ order_by order with_wrapper", (False,)),
    "get_all_registered_executor_labels": (LISTING, (False, 0, -1, False)),
    "get_all_registered_executor_versions": (LISTING, (False, 0, -1, False)),
    "get_gmill": ("gathermill_id", None),
    "delete_gmill": ("gathermill_id", None),
    "update_gmill_labels": ("gathermill_id gathermill_json", None),
    "get_gmill_lables": ("gathermill_id", None),
    "get_pipelines_running_in_gmill": ("gathermill_id", None),
    "balance_gathermills": ("body", None),
    "update_gmill_resource_thresholds": ("gathermill_id gathermill_json", None),
    "clear_pipelines_committed_from_gathermill": ("gathermill_id", None),
    "get_all_executor_stats": ("label offset len order_by order executor_type",
                               (None, None, None, "LAST_REPORTED_TIME", "ASC", "GATHERMILL")),
    "get_job_metrics": ("job_id run_count gmill_id", (None, None)),
    "get_job_count_by_status": ("", None),
    "list_acl_audits": ("organization offset len sort_field sort_order", (None,) * 5),
    "get_problematic_jobs": ("organization offset len order_by order removed system "
                             "filter_text job_status job_label executor_type",
                             (None, None, None, "NAME", "ASC", None, None, None, "INACTIVE",
                              None, "GATHERMILL")),
    "get_job_sankey_metrics": ("job_id metric_type pipeline_version gmill_id "
                               "time_filter_condition include_error_count", None),
    "get_job_time_series_metrics": ("body time_filter_condition limit", (1000,)),
    "get_job_latest_metrics": ("job_id gmill_id", (None,)),
    "get_job_record_count_for_all_runs": ("job_id gmill_id", (None,)),
    "get_executor_cpu_usage_time_series": (ENGINE_SERIES, ("LAST_5M", None, None, None)),
    "get_executor_memory_usage_time_series": (ENGINE_SERIES, ("LAST_5M", None, None, None)),
    "get_job_record_count_time_series": (JOB_SERIES, (None, "LAST_5M", None, None, None)),
    "get_job_record_throughput_time_series": (JOB_SERIES, (None, "LAST_5M", None, None, None)),
}


def test_members_stand_in_class_order():
    check_order(ORDER, SIGNATURES)


@pytest.mark.parametrize("name", sorted(SIGNATURES))
def test_parameters_and_defaults(name):
    function = check_signature(name, SIGNATURES)
    assert function.__doc__


ARCHIVE = io.BytesIO(b"zip")


@pytest.mark.parametrize("method, args, parameters, exclusions", [
    ("return_all_jobs", tuple("abcdefghijkl"),
     dict(zip("organization order_by order system removed filter_text job_status job_label "
              "rimlet offset len executor_type".split(), "abcdefghijkl"),
          with_wrapper=False, job_tag=None), "self"),
    ("get_jobs_count", ("o1", False, True),
     {"organization": "o1", "removed": False, "system": True}, "self"),
    ("import_jobs", (ARCHIVE,),
     {"jobs_file": ARCHIVE, "update_pipeline_refs": True, "update_num_instances": False,
      "update_runtime_parameters": False, "update_labels": False,
      "update_migrate_offsets": True}, ("self", "jobs_file")),
    ("get_all_job_tags", ("o1",),
     {"organization": "o1", "parent_id": None, "offset": None, "len": None, "order": None},
     "self"),
    ("get_all_jobs_status", ("o1", 0, 50),
     {"organization": "o1", "offset": 0, "len": 50, "with_wrapper": False}, "self"),
    ("get_job_status_history", ("j1", 0, 50),
     {"job_id": "j1", "offset": 0, "len": 50, "with_wrapper": False}, ("self", "job_id")),
    ("get_job_status_history_for_run", ("s1", 0, 50),
     {"job_status_id": "s1", "offset": 0, "len": 50, "with_wrapper": False},
     ("self", "job_status_id")),
    ("update_job_policies", ({"p": 1},), {"body": {"p": 1}, "organization": None},
     ("self", "body")),
    ("get_job_policies", ("j1",), {"job_id": "j1", "organization": None}, ("self", "job_id")),
    ("get_all_registered_executors", tuple("abcdefghi"),
     dict(zip("organization executor_type rimlet label version offset len_ order_by "
              "order".split(), "abcdefghi"), with_wrapper=False), "self"),
    ("get_all_registered_executor_versions", ("o1", "GATHERMILL"),
     {"organization": "o1", "executor_type": "GATHERMILL", "rimlet": False, "offset": 0,
      "len": -1, "with_wrapper": False}, "self"),
    ("get_all_executor_stats", (),
     {"label": None, "offset": None, "len": None, "order_by": "LAST_REPORTED_TIME",
      "order": "ASC", "executor_type": "GATHERMILL"}, "self"),
    ("get_job_metrics", ("j1",), {"job_id": "j1", "run_count": None, "gmill_id": None}, "self"),
    ("list_acl_audits", (),
     {"organization": None, "offset": None, "len": None, "sort_field": None,
      "sort_order": None}, "self"),
    ("get_job_sankey_metrics", ("j1", None, None, None, None, None),
     {"job_id": "j1", "metric_type": None, "pipeline_version": None, "gmill_id": None,
      "time_filter_condition": None, "include_error_count": None}, ("self", "job_id")),
    ("get_job_time_series_metrics", ({"q": 1}, "LAST_1H"),
     {"body": {"q": 1}, "time_filter_condition": "LAST_1H", "limit": 1000}, ("self", "body")),
    ("get_job_latest_metrics", ("j1",), {"job_id": "j1", "gmill_id": None}, ("self", "job_id")),
    ("get_executor_cpu_usage_time_series", ("e1",),
     {"executor_id": "e1", "time_filter_condition": "LAST_5M", "limit": None,
      "start_time": None, "end_time": None}, ("self", "executor_id")),
    ("get_job_record_throughput_time_series", ("j1",),
     {"job_id": "j1", "gmill_id": None, "time_filter_condition": "LAST_5M", "limit": None,
      "start_time": None, "end_time": None}, ("self", "job_id")),
])
def test_what_get_params_is_handed(helmary, client, handed, method, args, parameters,
                                   exclusions):
    check_handed(helmary, client, handed, (method, args, {}), parameters, exclusions)


def test_the_exclusion_tuples_are_made_once(client, handed):
    for _ in range(2):
        with pytest.raises(Stop):
            client.get_job_policies("j1")
    assert handed[0][1] is handed[1][1]


OFFSETS = io.BytesIO(b"{}")


@pytest.mark.parametrize("method, args, transport, keywords", [
    ("get_job", ("j1",), "_get", {"app": "jobrunner", "endpoint": "/v1/job/j1"}),
    ("delete_job", ("j1", 3), "_delete", {"app": "jobrunner", "endpoint": "/v3/job/j1"}),
    ("get_job_count_by_status", (), "_get",
     {"app": "jobrunner", "endpoint": "/v1/metrics/jobCountByStatus"}),
    ("list_acl_audits", (), "_get",
     {"app": "jobrunner", "endpoint": "/v1/metrics/listAclAudits", "params": {}}),
    ("create_job", ({},), "_put", {"app": "jobrunner", "endpoint": "/v1/jobs", "data": {}}),
    ("start_job", ("j1",), "_post", {"app": "jobrunner", "endpoint": "/v1/job/j1/start"}),
    ("import_jobs", (ARCHIVE, False, None, None, None, None), "_post",
     {"app": "jobrunner", "endpoint": "/v1/jobs/importJobs",
      "params": {"updatePipelineRefs": False}, "files": {"file": ARCHIVE},
      "headers": {"content-type": None}}),
    ("upload_job_offset", ("j1", OFFSETS), "_post",
     {"app": "jobrunner", "endpoint": "/v1/job/j1/uploadOffset", "files": {"file": OFFSETS},
      "headers": {"content-type": None}}),
    ("get_job_time_series_metrics", ([], "LAST_5M"), "_post",
     {"app": "timeseries", "endpoint": "/v1/metrics/query",
      "params": {"timeFilterCondition": "LAST_5M", "limit": 1000}, "data": []}),
])
def test_transport_gets_keywords_only(client, monkeypatch, method, args, transport, keywords):
    calls = transport_calls(monkeypatch, transport, "the response")
    result = getattr(client, method)(*args)
    assert calls == [((), keywords)]
    assert result.response == "the response" and result.api_client is client
