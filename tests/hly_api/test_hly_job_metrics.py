"""The job runner's metrics: engine statistics, job metrics, counts, audits, problem jobs."""

import pytest

from hly_wire import call, row, run

JR = "/jobrunner/rest"
PROBLEM_DEFAULTS = {"orderBy": "NAME", "order": "ASC", "jobStatus": "INACTIVE",
                    "executorType": "GATHERMILL"}

CASES = [
    row(call("get_all_executor_stats"), "GET", JR + "/v1/metrics/executors",
        query={"orderBy": "LAST_REPORTED_TIME", "order": "ASC", "executorType": "GATHERMILL"}),
    row(call("get_all_executor_stats", "prod", 0, 20, "CPU", "DESC", "MORPHEL"), "GET",
        JR + "/v1/metrics/executors",
        query={"label": "prod", "offset": "0", "len": "20", "orderBy": "CPU", "order": "DESC",
               "executorType": "MORPHEL"}),
    row(call("get_job_metrics", "j1"), "GET", JR + "/v1/metrics/job/j1",
        query={"jobId": "j1"}),
    row(call("get_job_metrics", "j1", 0, "e1"), "GET", JR + "/v1/metrics/job/j1",
        query={"jobId": "j1", "runCount": "0", "gmillId": "e1"}),
    row(call("get_job_count_by_status"), "GET", JR + "/v1/metrics/jobCountByStatus"),
    row(call("list_acl_audits"), "GET", JR + "/v1/metrics/listAclAudits"),
    row(call("list_acl_audits", "o1", 0, 50, "TIME", "DESC"), "GET",
        JR + "/v1/metrics/listAclAudits",
        query={"organization": "o1", "offset": "0", "len": "50", "sortField": "TIME",
               "sortOrder": "DESC"}),
    row(call("get_problematic_jobs"), "GET", JR + "/v1/metrics/problematicJobs",
        query=PROBLEM_DEFAULTS),
    row(call("get_problematic_jobs", "o1", 0, 10, "TIME"), "GET",
        JR + "/v1/metrics/problematicJobs",
        query=dict(PROBLEM_DEFAULTS, organization="o1", offset="0", len="10", orderBy="TIME")),
    row(call("get_problematic_jobs", "o1", 0, 10, "NAME", "DESC", False, True, "ord",
             "ACTIVE", "prod", "RIMLET"), "GET", JR + "/v1/metrics/problematicJobs",
        query={"organization": "o1", "offset": "0", "len": "10", "orderBy": "NAME",
               "order": "DESC", "removed": "False", "system": "True", "filterText": "ord",
               "jobStatus": "ACTIVE", "jobLabel": "prod", "executorType": "RIMLET"}),
]


@pytest.mark.parametrize("case", CASES)
def test_job_metrics_requests(helmary, client, case):
    run(helmary, client, case)
