// Metrics over time from the time-series app: of jobs (flow, latest, per run, record counts
// and throughput), of engines (CPU and memory use), and a free query.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

// Shared by all rows of this file, so the app's name is spelled once for the metrics requests.
constexpr App kTimeSeries{"timeseries"};

// pipeline_version and metric_type serve the Sankey row, while time_filter_condition and limit
// serve several rows and are worded to fit each.
const rt::Glossary kTimeSeriesTerms = {
    {"metric_type", "str", "Metric type."},
    {"pipeline_version", "str", "Pipeline version."},
    {"time_filter_condition", "str", "Time window, e.g. ``LAST_5M``."},
    {"include_error_count", "bool", "Whether to include error counts."},
    {"limit", "int", "Result limit for the server."},
};

// The time window after the engine or job of a series.
const char* const kEngineSeries =
    "executor_id, time_filter_condition=\"LAST_5M\", limit=None, start_time=None, end_time=None";
// Shared by the record count and throughput rows, so both keep the same defaults. The escaped
// quotes make LAST_5M a string default inside the signature text; without them it would read as a
// name. Each row that uses this must bind job_id with path() and leave it out of the query.
const char* const kJobSeries =
    "job_id, gmill_id=None, time_filter_condition=\"LAST_5M\", limit=None, start_time=None, "
    "end_time=None";

// The ID of the job or engine goes into the path and the remaining arguments into the query, so
// path() and query_except() name the same parameter in these rows. CPU use of engine e1 with the
// defaults asks for /metrics/executor/e1/cpu with LAST_5M as the time window. The free query
// differs: it is a POST because its document is the body, it has a limit of 1000 by default where
// the series have None, and it requires the time window, as the Sankey row does.
const std::vector<rt::Row> kTimeSeriesRows = {
    {"get_job_sankey_metrics",
     "job_id, metric_type, pipeline_version, gmill_id, time_filter_condition, include_error_count",
     Verb::GET, kTimeSeries, "/v{}/metrics/job/{}/sankey", path("job_id"), query_except("job_id"),
     doc("Get the Sankey metrics of a job.")},
    {"get_job_time_series_metrics", "body, time_filter_condition, limit=1000", Verb::POST,
     kTimeSeries, "/v{}/metrics/query", query_except("body"), body("body"),
     doc("Get the time-series metrics that a query selects."),
     arg("body", "dict", "The query document.")},
    {"get_job_latest_metrics", "job_id, gmill_id=None", Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/latestMetrics", path("job_id"), query_except("job_id"),
     doc("Get the latest metrics of a job.")},
    {"get_job_record_count_for_all_runs", "job_id, gmill_id=None", Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/recordCountsForAllRuns", path("job_id"), query_except("job_id"),
     doc("Get the record counts of all runs of a job.")},
    {"get_executor_cpu_usage_time_series", kEngineSeries, Verb::GET, kTimeSeries,
     "/v{}/metrics/executor/{}/cpu", path("executor_id"), query_except("executor_id"),
     doc("Get the CPU usage of an engine over time.")},
    {"get_executor_memory_usage_time_series", kEngineSeries, Verb::GET, kTimeSeries,
     "/v{}/metrics/executor/{}/memory", path("executor_id"), query_except("executor_id"),
     doc("Get the memory usage of an engine over time.")},
    {"get_job_record_count_time_series", kJobSeries, Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/recordCount", path("job_id"), query_except("job_id"),
     doc("Get the input, output and error record counts of a job over time.")},
    {"get_job_record_throughput_time_series", kJobSeries, Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/recordThroughput", path("job_id"), query_except("job_id"),
     doc("Get the record throughput of a job over time.")},
};

}  // namespace

// The two signature strings are not passed on here; they reach the result through the rows that
// point to them.
rt::Members time_series_members() { return rt::members(kTimeSeriesRows, &kTimeSeriesTerms); }

}  // namespace hly
