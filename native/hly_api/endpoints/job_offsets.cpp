// The pipeline offsets of jobs (reset, upload as a file or as JSON) and job policies.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

const std::vector<rt::Row> kJobOffsetRows = {
    {"update_job_policies", "body, organization=None", Verb::POST, kJobRunner, "/v{}/jobPolicy",
     query_except("body"), body("body"),
     doc("Update job policies.\n\n"
         "        Args:\n"
         "            body (:obj:`dict`): The job policy document.\n"
         "            organization (:obj:`str`, optional): Organization ID. Default: ``None``."
         HLY_RETURNS("Command"))},
    {"get_job_policies", "job_id, organization=None", Verb::GET, kJobRunner, "/v{}/jobPolicy/{}",
     path("job_id"), query_except("job_id"),
     doc("Get the policies of a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            organization (:obj:`str`, optional): Organization ID. Default: ``None``."
         HLY_RETURNS("Command"))},
    {"reset_jobs_offset", "job_ids", Verb::POST, kJobRunner, "/v{}/jobs/resetOffset",
     body("job_ids"),
     doc("Reset the pipeline offsets of jobs.\n\n"
         "        Args:\n"
         "            job_ids (:obj:`list`): Job IDs."
         HLY_RETURNS("Command"))},
    {"upload_job_offset", "job_id, offset_file", Verb::POST, kJobRunner,
     "/v{}/job/{}/uploadOffset", path("job_id"), upload("offset_file"),
     doc("Upload the offsets of a job from a file.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            offset_file (:obj:`file`): An open file holding the offsets."
         HLY_RETURNS("Command"))},
    {"upload_job_offset_as_json", "job_id, offset_json", Verb::POST, kJobRunner,
     "/v{}/job/{}/uploadOffsetAsJson", path("job_id"), body("offset_json"),
     doc("Upload the offsets of a job as JSON.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            offset_json (:obj:`dict`): The offsets."
         HLY_RETURNS("Command"))},
};

}  // namespace

rt::Members job_offset_members() { return rt::members(kJobOffsetRows); }

}  // namespace hly
