// Metrics over time from the time-series app: of jobs (flow, latest, per run, record counts
// and throughput), of engines (CPU and memory use), and a free query.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

constexpr App kTimeSeries{"timeseries"};

#define JOB_ENGINE_ARGS                                 \
    "\n\n        Args:\n"                               \
    "            job_id (:obj:`str`): Job ID.\n"        \
    "            gmill_id (:obj:`str`, optional): Engine ID. Default: ``None``."
#define WINDOW_ARGS                                                                   \
    "            time_filter_condition (:obj:`str`, optional): Default: ``'LAST_5M'``.\n" \
    "            limit (:obj:`int`, optional): Default: ``None``.\n"                      \
    "            start_time (:obj:`int`, optional): Default: ``None``.\n"                 \
    "            end_time (:obj:`int`, optional): Default: ``None``."
#define ENGINE_SERIES_ARGS \
    "\n\n        Args:\n            executor_id (:obj:`str`): ID of the engine.\n" WINDOW_ARGS
#define JOB_SERIES_ARGS JOB_ENGINE_ARGS "\n" WINDOW_ARGS

#define ENGINE_SERIES_PARAMS \
    "executor_id, time_filter_condition=\"LAST_5M\", limit=None, start_time=None, end_time=None"
#define JOB_SERIES_PARAMS                                                                         \
    "job_id, gmill_id=None, time_filter_condition=\"LAST_5M\", limit=None, start_time=None, " \
    "end_time=None"

const std::vector<rt::Row> kTimeSeriesRows = {
    {"get_job_sankey_metrics",
     "job_id, metric_type, pipeline_version, gmill_id, time_filter_condition, include_error_count",
     Verb::GET, kTimeSeries, "/v{}/metrics/job/{}/sankey", path("job_id"), query_except("job_id"),
     doc("Get the Sankey metrics of a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            metric_type (:obj:`str`): Metric type.\n"
         "            pipeline_version (:obj:`str`): Pipeline version.\n"
         "            gmill_id (:obj:`str`): Engine ID.\n"
         "            time_filter_condition (:obj:`str`): Time window, e.g. ``LAST_5M``.\n"
         "            include_error_count (:obj:`bool`): Whether to include error counts."
         HLY_RETURNS("Command"))},
    {"get_job_time_series_metrics", "body, time_filter_condition, limit=1000", Verb::POST,
     kTimeSeries, "/v{}/metrics/query", query_except("body"), body("body"),
     doc("Get the time-series metrics that a query selects.\n\n"
         "        Args:\n"
         "            body (:obj:`dict`): The query document.\n"
         "            time_filter_condition (:obj:`str`): Time window, e.g. ``LAST_5M``.\n"
         "            limit (:obj:`int`, optional): Default: ``1000``."
         HLY_RETURNS("Command"))},
    {"get_job_latest_metrics", "job_id, gmill_id=None", Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/latestMetrics", path("job_id"), query_except("job_id"),
     doc("Get the latest metrics of a job." JOB_ENGINE_ARGS HLY_RETURNS("Command"))},
    {"get_job_record_count_for_all_runs", "job_id, gmill_id=None", Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/recordCountsForAllRuns", path("job_id"), query_except("job_id"),
     doc("Get the record counts of all runs of a job." JOB_ENGINE_ARGS HLY_RETURNS("Command"))},
    {"get_executor_cpu_usage_time_series", ENGINE_SERIES_PARAMS, Verb::GET, kTimeSeries,
     "/v{}/metrics/executor/{}/cpu", path("executor_id"), query_except("executor_id"),
     doc("Get the CPU usage of an engine over time." ENGINE_SERIES_ARGS HLY_RETURNS("Command"))},
    {"get_executor_memory_usage_time_series", ENGINE_SERIES_PARAMS, Verb::GET, kTimeSeries,
     "/v{}/metrics/executor/{}/memory", path("executor_id"), query_except("executor_id"),
     doc("Get the memory usage of an engine over time." ENGINE_SERIES_ARGS
         HLY_RETURNS("Command"))},
    {"get_job_record_count_time_series", JOB_SERIES_PARAMS, Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/recordCount", path("job_id"), query_except("job_id"),
     doc("Get the input, output and error record counts of a job over time." JOB_SERIES_ARGS
         HLY_RETURNS("Command"))},
    {"get_job_record_throughput_time_series", JOB_SERIES_PARAMS, Verb::GET, kTimeSeries,
     "/v{}/metrics/job/{}/recordThroughput", path("job_id"), query_except("job_id"),
     doc("Get the record throughput of a job over time." JOB_SERIES_ARGS
         HLY_RETURNS("Command"))},
};

}  // namespace

rt::Members time_series_members() { return rt::members(kTimeSeriesRows); }

}  // namespace hly
