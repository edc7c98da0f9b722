// The writer side: files on a Hadoop or MapR file system, or a Hive table.
#include "quellet/members.hpp"

namespace quellet {
namespace {

// Builds the writing end of the pipeline, for plain files or for a Hive table, and returns the
// stage that the preceding part must feed. The file path starts at the writer itself for delimited
// text and at a schema generator for Avro or Parquet; the Hive path starts at a metadata stage
// that feeds both the writer and the metastore. Parquet is never written directly: the writer
// produces Avro and its events drive an executor that converts the files. Paths and table names
// stay as ${...} expressions in the stage settings.
const char* const kAvroSchemaSource = "hdfsTargetConfigBean.dataGeneratorFormatConfig.avroSchemaSource";
const char* const kAvroCompression = "hdfsTargetConfigBean.dataGeneratorFormatConfig.avroCompression";

py::object file_system_writer(const Call& c) {
    py::object writer = add_stage(c, rt::attr(c.self(), RT_NAME("_fs_target_stage")),
                                  RT_KWNAMES("type", "library"),
                                  {py::str("destination"), library(c)});
    configure(writer, "hdfsTargetConfigBean.hdfsConfDir", py::str("${CONF_DIR}"));
    return writer;
}

// The executor that converts the Avro files a writer reports in its events to Parquet.
py::object parquet_converter(const Call& c) {
    py::object executor = add_stage(c, py::str("MapReduce"), RT_KWNAMES("type", "library"),
                                    {py::str("executor"), library(c)});
    rt::set_attr(executor, RT_NAME("job_type"), py::str("AVRO_PARQUET"));
    // Goes up two levels from the Avro file: /data/t/.avro/part-1 gives /data/t/.avro and then
    // /data/t, so the Parquet files land beside the .avro directory and not inside it.
    rt::set_attr(executor, RT_NAME("output_directory"),
                 py::str("${file:parentPath(file:parentPath(record:value('/filepath')))}"));
    return executor;
}

// The adder decides when the task runs, at the start or the stop event; the executor stands apart
// from the data flow and needs no connection.
void file_metadata(const Call& c, PyObject* adder, const char* task, const char* file_path) {
    py::object executor = add_event_stage(c, adder, rt::attr(c.self(), RT_NAME("_fs_executor_stage")));
    rt::set_attr(executor, RT_NAME("task"), py::str(task));
    rt::set_attr(executor, RT_NAME("file_path"), py::str(file_path));
    configure(executor, "connection.hdfsConfDir", py::str("${CONF_DIR}"));
}

py::object write_to_hdfs(const Call& c) {
    bool avro = given(c, RT_NAME("as_avrodatafile"));
    bool parquet = given(c, RT_NAME("as_parquetfile"));
    // Both would leave the Parquet conversion connected to nothing.
    if (avro && parquet)
        refuse("arguments --as-avrodatafile and --as-parquetfile: a file-system import writes "
               "one file format; give one of them");
    // Stays null for delimited text; the end of the method tests that to choose which stage to
    // return.
    py::object schema_generator;
    if (avro || parquet) {
        if (given(c, RT_NAME("query")) && !given(c, RT_NAME("table")))
            refuse("argument --table: a query import written as Avro or Parquet files needs "
                   "--table to name its schema");
        schema_generator = add_stage(c, py::str("Schema Generator"));
        rt::set_attr(schema_generator, RT_NAME("schema_name"), py::str("${TABLE}"));
        rt::set_attr(schema_generator, RT_NAME("enable_cache"), py::bool_(true));
        // The cache key matches the schema name, so one cached schema serves one table.
        rt::set_attr(schema_generator, RT_NAME("cache_key_expression"), py::str("${TABLE}"));
    }

    py::object writer = file_system_writer(c);
    bool compress = rt::truthy(rt::attr(c.self(), RT_NAME("_is_compress")));
    if (avro) {
        rt::set_attr(writer, RT_NAME("data_format"), py::str("AVRO"));
        // The schema is taken from the record header, which is why the schema generator has to
        // come before the writer.
        configure(writer, kAvroSchemaSource, py::str("HEADER"));
        rt::set_attr(writer, RT_NAME("directory_template"), py::str("${TARGET_DIR}"));
        if (compress)
            configure(writer, kAvroCompression, checked_codec(c, RT_NAME("_avro_compression_codec")));
    } else if (parquet) {
        // Still AVRO, because the executor's AVRO_PARQUET job needs Avro files as its input.
        rt::set_attr(writer, RT_NAME("data_format"), py::str("AVRO"));
        configure(writer, kAvroSchemaSource, py::str("HEADER"));
        // The extra .avro level must stay in step with the two parentPath calls in
        // parquet_converter; without it the Parquet output would land one level above the target
        // directory.
        rt::set_attr(writer, RT_NAME("directory_template"), py::str("${TARGET_DIR}/.avro"));
    } else {
        rt::set_attr(writer, RT_NAME("data_format"), py::str("DELIMITED"));
        rt::set_attr(writer, RT_NAME("directory_template"), py::str("${TARGET_DIR}"));
        if (compress)
            configure(writer, "hdfsTargetConfigBean.compression",
                      checked_codec(c, RT_NAME("_delimited_compression_codec")));
    }

    py::object converter;
    if (parquet) converter = parquet_converter(c);
    // Tied to the stop event, so the _SUCCESS marker is created at the end of the run, while the
    // optional removal below is tied to the start event and clears the old directory first.
    file_metadata(c, RT_NAME("add_stop_event_stage"), "CREATE_EMPTY_FILE", "${TARGET_DIR}/_SUCCESS");
    if (given(c, RT_NAME("delete_target_dir")))
        file_metadata(c, RT_NAME("add_start_event_stage"), "REMOVE_FILE", "${TARGET_DIR}");

    // Delimited text needs no schema, so the writer is itself the head of the fragment.
    if (!schema_generator) return writer;
    feed(schema_generator, writer);
    // An event connection, not a data one: the converter receives the writer's reports of files,
    // never the records.
    if (converter) feed_events(writer, converter);
    return schema_generator;
}

py::object write_to_hive(const Call& c) {
    bool parquet = given(c, RT_NAME("as_parquetfile"));
    py::object metadata = add_stage(c, py::str("Hive Metadata"), RT_KWNAMES("library"), {library(c)});
    rt::set_attr(metadata, RT_NAME("data_format"), py::str(parquet ? "PARQUET" : "AVRO"));
    rt::set_attr(metadata, RT_NAME("database_expression"), py::str("${HIVE_DATABASE}"));
    rt::set_attr(metadata, RT_NAME("table_name"), py::str("${HIVE_TABLE}"));
    configure(metadata, "hiveConfigBean.hiveJDBCUrl", py::str("${HIVE_URL}"));
    py::list partitions;
    // A key "dt" with value "2020" gives one entry with name "dt", type STRING and valueEL "2020";
    // without a key the list is set empty.
    py::object partition_key = option(c, RT_NAME("hive_partition_key"));
    if (given(partition_key)) {
        py::dict partition;
        partition["name"] = partition_key;
        partition["valueType"] = py::str("STRING");
        partition["valueEL"] = option(c, RT_NAME("hive_partition_value"));
        partitions.append(partition);
    }
    configure(metadata, "partitionList", partitions);

    py::object writer = file_system_writer(c);
    rt::set_attr(writer, RT_NAME("data_format"), py::str("AVRO"));
    rt::set_attr(writer, RT_NAME("avro_schema_location"), py::str("HEADER"));
    // No directory template is set on this path; the target directory comes from each record's
    // header instead.
    rt::set_attr(writer, RT_NAME("directory_in_header"), py::bool_(true));

    py::object metastore = add_stage(c, py::str("Hive Metastore"), RT_KWNAMES("type", "library"),
                                     {py::str("destination"), library(c)});
    configure(metastore, "conf.hiveConfigBean.hiveJDBCUrl", py::str("${HIVE_URL}"));

    feed(metadata, writer);
    feed(metadata, metastore);
    // The converter stage is created only for Parquet; an Avro table uses the writer's files as
    // they are.
    if (parquet) feed_events(writer, parquet_converter(c));
    if (rt::truthy(rt::attr(c.self(), RT_NAME("_is_compress"))))
        configure(writer, kAvroCompression, checked_codec(c, RT_NAME("_avro_compression_codec")));
    if (given(c, RT_NAME("hive_overwrite"))) {
        // Hung on the start event so that the old table goes before new data arrives; IF EXISTS
        // lets a first import, with no table yet, pass as well.
        py::object drop = add_event_stage(c, RT_NAME("add_start_event_stage"), py::str("Hive Query"));
        configure(drop, "config.hiveConfigBean.hiveJDBCUrl", py::str("${HIVE_URL}"));
        py::list queries;
        queries.append(py::str("DROP TABLE IF EXISTS ${HIVE_TABLE}"));
        configure(drop, "config.queries", queries);
    }
    return metadata;
}

py::object destination_fragment(const Call& c) {
    // Dispatches by name through self, so an override in a Python subclass is honoured. Either
    // method returns the head stage, which is passed on unchanged.
    return rt::call_method(c.self(), given(c, RT_NAME("hive_import")) ? RT_NAME("write_to_hive")
                                                                      : RT_NAME("write_to_hdfs"),
                           {});
}

}  // namespace

rt::Members destination_members() {
    return {
        rt::method("write_to_hdfs", "", write_to_hdfs),
        rt::method("write_to_hive", "", write_to_hive),
        rt::method("destination_fragment", "", destination_fragment),
    };
}

}  // namespace quellet
