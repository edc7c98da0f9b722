"""Command lines and the pipeline the loopback engine received for each."""

import pytest

BASE = ("--connect", "jdbc:postgresql://db/sales", "--username", "reader")
TABLE = BASE + ("--table", "orders")
QUERY = BASE + ("--query", "SELECT * FROM orders WHERE $CONDITIONS")

NO_MORE_DATA = ["Stream Selector", "Pipeline Finisher Executor", "Trash"]
NO_MORE_DATA_EDGES = ["Stream Selector >> Pipeline Finisher Executor", "Stream Selector >> Trash"]

POOL = [
    ("hikariConfigBean.useCredentials", True),
    ("hikariConfigBean.connectionString", "${JDBC_URL}"),
    ("hikariConfigBean.username", "${USERNAME}"),
    ("hikariConfigBean.password", "${PASSWORD}"),
]


def table_config(threads=4, mode="REQUIRED", offsets=None):
    return {"tablePattern": "${TABLE}", "partitioningMode": mode,
            "maxNumActivePartitions": threads,
            "overrideDefaultOffsetColumns": offsets is not None,
            "offsetColumns": offsets or [], "partitionSize": "1000000"}


def converter(column, target_type):
    return {"fields": ["/" + column], "targetType": target_type, "treatInputFieldAsDate": False,
            "dataLocale": "en,US", "scale": -1,
            "decimalScaleRoundingStrategy": "ROUND_UNNECESSARY", "dateFormat": "YYYY_MM_DD",
            "encoding": "UTF-8"}


def fs_params(target):
    return [("CONF_DIR", "hadoop-conf"), ("TARGET_DIR", target)]


def db_params(password=""):
    return [("JDBC_URL", "jdbc:postgresql://db/sales"), ("USERNAME", "reader"),
            ("PASSWORD", password)]


SUCCESS_MARKER = [("task", "CREATE_EMPTY_FILE"), ("file_path", "${TARGET_DIR}/_SUCCESS"),
                  ("connection.hdfsConfDir", "${CONF_DIR}")]

CASES = [
    pytest.param(
        TABLE + ("--password", "s3cret"),
        dict(title='Quellet Import of Table "orders"',
             stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Hadoop FS"],
             stop=["HDFS File Metadata"], start=[],
             edges=["JDBC Multitable Consumer >> Hadoop FS",
                    "JDBC Multitable Consumer >= Stream Selector", *NO_MORE_DATA_EDGES],
             params=db_params("s3cret") + [("TABLE", "orders")]
             + fs_params("/user/${pipeline:user()}/orders"),
             configuration={
                 "JDBC Multitable Consumer": POOL + [
                     ("hikariConfigBean.maximumPoolSize", 4),
                     ("table_configs", [table_config()]),
                     ("tableJdbcConfigBean.quoteChar", "DOUBLE_QUOTES"),
                     ("tableJdbcConfigBean.numberOfThreads", 4)],
                 "Hadoop FS": [("hdfsTargetConfigBean.hdfsConfDir", "${CONF_DIR}"),
                               ("data_format", "DELIMITED"),
                               ("directory_template", "${TARGET_DIR}")],
                 "HDFS File Metadata": SUCCESS_MARKER,
             }),
        id="table-import"),
    pytest.param(
        ("--connect", "jdbc:mysql://db/sales", "--username", "reader", "--table", "orders",
         "-m", "2", "--num-mappers", "8", "--fetch-size", "500", "--inline-lob-limit", "0",
         "--split-by", "a,b", "--autoreset-to-one-mapper", "--relaxed-isolation"),
        dict(configuration={"JDBC Multitable Consumer": POOL + [
            ("hikariConfigBean.maximumPoolSize", 2),
            ("hikariConfigBean.transactionIsolation", "TRANSACTION_READ_UNCOMMITTED"),
            ("table_configs", [table_config(2, "BEST_EFFORT", ["a,b"])]),
            ("tableJdbcConfigBean.quoteChar", "BACKTICK"),
            ("tableJdbcConfigBean.numberOfThreads", 2),
            ("tableJdbcConfigBean.fetchSize", 500),
            ("commonSourceConfigBean.maxClobSize", 0),
            ("commonSourceConfigBean.maxBlobSize", 0)]}),
        id="table-origin-options"),
    pytest.param(
        ("--connect", "JDBC:MYSQL://db/sales", "--username", "reader", "--table", "orders",
         "--num-mappers=8", "--split-by", ""),
        dict(configuration={"JDBC Multitable Consumer": POOL + [
            ("hikariConfigBean.maximumPoolSize", 8),
            ("table_configs", [table_config(8, offsets=[""])]),
            ("tableJdbcConfigBean.quoteChar", "DOUBLE_QUOTES"),
            ("tableJdbcConfigBean.numberOfThreads", 8)]}),
        id="table-origin-capital-mysql-empty-split-by"),
    pytest.param(
        BASE + ("-e", "SELECT a FROM t WHERE $CONDITIONS OR $CONDITIONS", "--table", "t",
                "--inline-lob-limit", "16"),
        dict(title="Quellet Query Import",
             stages=["JDBC Query Consumer", *NO_MORE_DATA, "Hadoop FS"],
             edges=["JDBC Query Consumer >> Hadoop FS", "JDBC Query Consumer >= Stream Selector",
                    *NO_MORE_DATA_EDGES],
             params=db_params() + fs_params("/user/${pipeline:user()}/t"),
             configuration={"JDBC Query Consumer": POOL + [
                 ("hikariConfigBean.maximumPoolSize", 4),
                 ("isIncrementalMode", False),
                 ("query", "SELECT a FROM t WHERE (1=1) OR (1=1)"),
                 ("commonSourceConfigBean.maxClobSize", 16),
                 ("commonSourceConfigBean.maxBlobSize", 16)]}),
        id="query-import-with-table"),
    pytest.param(
        BASE + ("--query", "", "--table", "t", "--target-dir", "/data/t",
                "--warehouse-dir", "/wh"),
        dict(title='Quellet Import of Table "t"',
             stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Hadoop FS"],
             params=db_params() + [("TABLE", "t")] + fs_params("/data/t")),
        id="empty-query-is-table-import"),
    pytest.param(
        TABLE + ("--warehouse-dir", "/wh/"),
        dict(params=db_params() + [("TABLE", "orders")] + fs_params("/wh//orders")),
        id="warehouse-dir"),
    pytest.param(
        TABLE + ("--columns", "id, name,,x", "--null-string", "\\N", "--null-non-string", "\\N",
                 "--map-column-java", "amount=decimal,id=int=ignored"),
        dict(stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Field Remover",
                     "Value Replacer", "Field Type Converter", "Hadoop FS"],
             edges=["JDBC Multitable Consumer >> Field Remover",
                    "JDBC Multitable Consumer >= Stream Selector", *NO_MORE_DATA_EDGES,
                    "Field Remover >> Value Replacer", "Value Replacer >> Field Type Converter",
                    "Field Type Converter >> Hadoop FS"],
             configuration={
                 "Field Remover": [("fields", ["/id", "/ name", "/", "/x"]), ("action", "KEEP")],
                 "Value Replacer": [("replace_null_values",
                                     [{"fields": ["/*"], "newValue": "\\N"}])],
                 "Field Type Converter": [
                     ("conversion_method", "BY_FIELD"),
                     ("field_type_converter_configs",
                      [converter("amount", "DECIMAL"), converter("id", "INT")])],
             }),
        id="processing-chain"),
    pytest.param(
        TABLE + ("--map-column-java", "id=long", "--null-non-string", "x"),
        dict(stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Field Type Converter",
                     "Hadoop FS"],
             edges=["JDBC Multitable Consumer >> Field Type Converter",
                    "JDBC Multitable Consumer >= Stream Selector", *NO_MORE_DATA_EDGES,
                    "Field Type Converter >> Hadoop FS"],
             params=db_params() + [("TABLE", "orders")]
             + fs_params("/user/${pipeline:user()}/orders")),
        id="converter-only"),
    pytest.param(
        TABLE + ("-z",),
        dict(configuration={"Hadoop FS": [
            ("hdfsTargetConfigBean.hdfsConfDir", "${CONF_DIR}"), ("data_format", "DELIMITED"),
            ("directory_template", "${TARGET_DIR}"), ("hdfsTargetConfigBean.compression", "GZIP")]}),
        id="delimited-compressed"),
    pytest.param(
        TABLE + ("--compression-codec", ""),
        dict(configuration={"Hadoop FS": [
            ("hdfsTargetConfigBean.hdfsConfDir", "${CONF_DIR}"), ("data_format", "DELIMITED"),
            ("directory_template", "${TARGET_DIR}")]}),
        id="empty-codec-compresses-nothing"),
    pytest.param(
        TABLE + ("--as-avrodatafile", "--compression-codec", "bzip2", "--delete-target-dir",
                 "--hive-overwrite", "--gmill-stagelib", "kestrune-cdh_6-lib"),
        dict(stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Schema Generator", "Hadoop FS"],
             start=["HDFS File Metadata"], stop=["HDFS File Metadata"],
             edges=["JDBC Multitable Consumer >> Schema Generator",
                    "JDBC Multitable Consumer >= Stream Selector", *NO_MORE_DATA_EDGES,
                    "Schema Generator >> Hadoop FS"],
             libraries={"Schema Generator": None, "Hadoop FS": "kestrune-cdh_6-lib",
                        "JDBC Multitable Consumer": None},
             configuration={
                 "Schema Generator": [("schema_name", "${TABLE}"), ("enable_cache", True),
                                      ("cache_key_expression", "${TABLE}")],
                 "Hadoop FS": [
                     ("hdfsTargetConfigBean.hdfsConfDir", "${CONF_DIR}"), ("data_format", "AVRO"),
                     ("hdfsTargetConfigBean.dataGeneratorFormatConfig.avroSchemaSource", "HEADER"),
                     ("directory_template", "${TARGET_DIR}"),
                     ("hdfsTargetConfigBean.dataGeneratorFormatConfig.avroCompression", "BZIP2")],
             },
             start_configuration=[("task", "REMOVE_FILE"), ("file_path", "${TARGET_DIR}"),
                                  ("connection.hdfsConfDir", "${CONF_DIR}")]),
        id="avro-files-delete-target"),
    pytest.param(
        TABLE + ("--as-parquetfile", "-z", "--compression-codec", "LZO",
                 "--gmill-stagelib", "kestrune-mapr_6-lib"),
        dict(stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Schema Generator", "MapR FS",
                     "MapReduce"],
             stop=["MapR FS File Metadata"],
             edges=["JDBC Multitable Consumer >> Schema Generator",
                    "JDBC Multitable Consumer >= Stream Selector", *NO_MORE_DATA_EDGES,
                    "Schema Generator >> MapR FS", "MapR FS >= MapReduce"],
             types={"MapR FS": "destination", "MapReduce": "executor", "Schema Generator": None},
             libraries={"MapReduce": "kestrune-mapr_6-lib", "MapR FS File Metadata":
                        "kestrune-mapr_6-lib"},
             configuration={
                 "MapR FS": [
                     ("hdfsTargetConfigBean.hdfsConfDir", "${CONF_DIR}"), ("data_format", "AVRO"),
                     ("hdfsTargetConfigBean.dataGeneratorFormatConfig.avroSchemaSource", "HEADER"),
                     ("directory_template", "${TARGET_DIR}/.avro")],
                 "MapReduce": [
                     ("job_type", "AVRO_PARQUET"),
                     ("output_directory",
                      "${file:parentPath(file:parentPath(record:value('/filepath')))}")],
             }),
        id="parquet-files-on-mapr"),
    pytest.param(
        TABLE + ("--gmill-stagelib", "kestrune-MAPR-lib"),
        dict(stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Hadoop FS"],
             stop=["HDFS File Metadata"]),
        id="mapr-in-capitals-is-hadoop"),
    pytest.param(
        QUERY + ("--as-avrodatafile", "--table", "orders", "--target-dir", "/data/o"),
        dict(stages=["JDBC Query Consumer", *NO_MORE_DATA, "Schema Generator", "Hadoop FS"],
             params=db_params() + [("TABLE", "orders")] + fs_params("/data/o")),
        id="query-avro-files-get-table"),
    pytest.param(
        QUERY + ("--hive-import", "--hive-overwrite", "--as-parquetfile", "-z",
                 "--compression-codec", "snappy", "--hive-partition-key", "day",
                 "--hive-partition-value", "${YYYY()}", "--delete-target-dir",
                 "--gmill-stagelib", "kestrune-cdh_6-lib"),
        dict(title="Quellet Query Import",
             stages=["JDBC Query Consumer", *NO_MORE_DATA, "Hive Metadata", "Hadoop FS",
                     "Hive Metastore", "MapReduce"],
             start=["Hive Query"], stop=[],
             edges=["JDBC Query Consumer >> Hive Metadata",
                    "JDBC Query Consumer >= Stream Selector", *NO_MORE_DATA_EDGES,
                    "Hive Metadata >> Hadoop FS", "Hive Metadata >> Hive Metastore",
                    "Hadoop FS >= MapReduce"],
             types={"Hive Metadata": None, "Hadoop FS": "destination",
                    "Hive Metastore": "destination", "MapReduce": "executor"},
             libraries={"Hive Metadata": "kestrune-cdh_6-lib", "Hive Metastore":
                        "kestrune-cdh_6-lib", "Hive Query": "kestrune-cdh_6-lib"},
             params=db_params() + [("HIVE_URL", "jdbc:hive2://localhost:10000/default"),
                                   ("HIVE_TABLE", "hive_table"), ("HIVE_DATABASE", "default"),
                                   ("CONF_DIR", "hadoop-conf")],
             configuration={
                 "Hive Metadata": [
                     ("data_format", "PARQUET"), ("database_expression", "${HIVE_DATABASE}"),
                     ("table_name", "${HIVE_TABLE}"),
                     ("hiveConfigBean.hiveJDBCUrl", "${HIVE_URL}"),
                     ("partitionList", [{"name": "day", "valueType": "STRING",
                                         "valueEL": "${YYYY()}"}])],
                 "Hadoop FS": [
                     ("hdfsTargetConfigBean.hdfsConfDir", "${CONF_DIR}"), ("data_format", "AVRO"),
                     ("avro_schema_location", "HEADER"), ("directory_in_header", True),
                     ("hdfsTargetConfigBean.dataGeneratorFormatConfig.avroCompression", "SNAPPY")],
                 "Hive Metastore": [("conf.hiveConfigBean.hiveJDBCUrl", "${HIVE_URL}")],
                 "Hive Query": [("config.hiveConfigBean.hiveJDBCUrl", "${HIVE_URL}"),
                                ("config.queries", ["DROP TABLE IF EXISTS ${HIVE_TABLE}"])],
             }),
        id="query-into-hive-parquet"),
    pytest.param(
        TABLE + ("--hive-import", "--hive-table", "Orders_H", "--hive-database", "sales",
                 "--gmill-hive", "jdbc:hive2://hive:10000/sales", "--hive-partition-key", "day",
                 "-z"),
        dict(title='Quellet Import of Table "orders"',
             stages=["JDBC Multitable Consumer", *NO_MORE_DATA, "Hive Metadata", "Hadoop FS",
                     "Hive Metastore"],
             start=[], stop=[],
             edges=["JDBC Multitable Consumer >> Hive Metadata",
                    "JDBC Multitable Consumer >= Stream Selector", *NO_MORE_DATA_EDGES,
                    "Hive Metadata >> Hadoop FS", "Hive Metadata >> Hive Metastore"],
             params=db_params() + [("TABLE", "orders"),
                                   ("HIVE_URL", "jdbc:hive2://hive:10000/sales"),
                                   ("HIVE_TABLE", "Orders_H"), ("HIVE_DATABASE", "sales"),
                                   ("CONF_DIR", "hadoop-conf")],
             partial={
                 "Hive Metadata": {"data_format": "AVRO", "partitionList": [
                     {"name": "day", "valueType": "STRING", "valueEL": None}]},
                 "Hadoop FS": {"hdfsTargetConfigBean.dataGeneratorFormatConfig.avroCompression":
                               "DEFLATE"},
             }),
        id="table-into-hive"),
    pytest.param(
        TABLE + ("--hive-import", "--hive-partition-value", "x", "--hive-table", ""),
        dict(params=db_params() + [("TABLE", "orders"),
                                   ("HIVE_URL", "jdbc:hive2://localhost:10000/default"),
                                   ("HIVE_TABLE", "orders"), ("HIVE_DATABASE", "default"),
                                   ("CONF_DIR", "hadoop-conf")],
             partial={"Hive Metadata": {"partitionList": []}}),
        id="hive-value-without-key"),
]


@pytest.mark.parametrize("argv, expected", CASES)
def test_uploaded_pipeline(run, argv, expected):
    upload = run(*argv)
    assert upload is not None
    if "title" in expected:
        assert upload.title == expected["title"]
        assert upload.document["title"] == expected["title"]
    for key, actual in (("stages", upload.labels), ("start", upload.start_events),
                        ("stop", upload.stop_events), ("params", upload.parameters)):
        if key in expected:
            assert actual == expected[key]
    if "edges" in expected:
        assert upload.edges == expected["edges"]
    for label, items in expected.get("configuration", {}).items():
        assert upload.configuration(label) == items, label
    for label, items in expected.get("partial", {}).items():
        config = upload.config(label)
        assert {name: config.get(name) for name in items} == items, label
    if "start_configuration" in expected:
        assert upload.configuration_of(upload.document["startEventStages"][0]) == \
            expected["start_configuration"]
    for label, library in expected.get("libraries", {}).items():
        assert upload.stage(label)["library"] == library, label
    for label, stage_type in expected.get("types", {}).items():
        assert upload.stage(label)["type"] == stage_type, label


def test_no_more_data_conditions_name_the_selector_lanes_in_connection_order(run):
    upload = run(*TABLE)
    selector, finisher, trash = (upload.stage(label) for label in NO_MORE_DATA)
    lanes = selector["outputLanes"]
    assert len(lanes) == 2
    assert finisher["inputLanes"] == [lanes[0]] and trash["inputLanes"] == [lanes[1]]
    assert upload.config("Stream Selector")["condition"] == [
        {"predicate": '${record:eventType() == "no-more-data"}', "outputLane": lanes[0]},
        {"predicate": "default", "outputLane": lanes[1]},
    ]
    origin = upload.stage("JDBC Multitable Consumer")
    assert selector["inputLanes"] == origin["eventLanes"]


def test_options_that_are_never_read_change_nothing(run, engine):
    plain = run(*TABLE).document
    engine.server.clear_log()
    with_extras = run(*TABLE, "--as-textfile", "--append", "--boundary-query", "q",
                      "--connection-manager", "m", "--direct", "--driver", "d",
                      "--hadoop-mapred-home", "--hive-home", "/h", "--validate",
                      "--validate-threshold", "t", "--validate-failurehandler", "f",
                      "--verbose", "--create-hive-table", "x", "--null-non-string", "n")
    assert with_extras.document == plain


@pytest.mark.parametrize("argv, password", [
    (("--password", "given"), "given"),
    (("--password", "given", "--password-file", "{file}"), "given"),
    (("--password-file", "{file}"), "from file"),
    (("--password-file", "{file}", "--password", ""), "from file"),
    (("--password", "given", "-P"), "given"),
    (("--password-file", "{file}", "-P"), "from file"),
    (("--password-file", ""), ""),
    ((), ""),
], ids=["password", "password-wins", "file", "empty-password-falls-to-file",
        "password-before-prompt", "file-before-prompt", "empty-file-name", "none"])
def test_database_password_sources(run, tmp_path, argv, password):
    secret = tmp_path / "secret"
    secret.write_bytes(b"from file\r\n")
    argv = [arg.format(file=secret) for arg in argv]
    assert dict(run(*TABLE, *argv).parameters)["PASSWORD"] == password


def test_password_file_loses_only_its_last_line_break(run, tmp_path):
    secret = tmp_path / "secret"
    secret.write_text(" two\n\n", encoding="utf-8")
    assert dict(run(*TABLE, "--password-file", str(secret)).parameters)["PASSWORD"] == " two\n"


def test_upload_creates_the_pipeline_then_posts_its_document(run, engine):
    run(*TABLE)
    created, uploaded = engine.requests("PUT"), engine.requests("POST")
    assert created[0].path == '/rest/v1/pipeline/Quellet Import of Table "orders"'
    assert created[0].args.get("autoGeneratePipelineId") == "True"
    assert uploaded[0].path == "/rest/v1/pipeline/quellet0a1b2c3d"
    assert [request.method for request, _ in engine.server.log] == ["GET", "PUT", "POST"]
