"""The command line as parsed, and the settings that follow from it."""

import sys

import pytest

REQUIRED = ("--connect", "c", "--username", "u")

# The value names of the parser's options, in its order.
OPTIONS = [
    "gmill_username", "gmill_password", "gmill_url", "gmill_stagelib", "gmill_hive",
    "autoreset_to_one_mapper", "as_textfile", "as_avrodatafile", "as_parquetfile", "connect",
    "compress", "compression_codec", "columns", "delete_target_dir", "query", "fetch_size",
    "hive_database", "hive_import", "hive_overwrite", "hive_partition_key",
    "hive_partition_value", "hive_table", "inline_lob_limit", "num_mappers", "null_string",
    "null_non_string", "m", "map_column_java", "username", "password", "table", "target_dir",
    "split_by", "relaxed_isolation", "warehouse_dir", "append", "boundary_query",
    "connection_manager", "direct", "driver", "hadoop_mapred_home", "hive_home", "validate",
    "validate_threshold", "validate_failurehandler", "verbose", "create_hive_table",
    "password_file", "P",
]
FLAGS = {
    "autoreset_to_one_mapper", "as_textfile", "as_avrodatafile", "as_parquetfile", "compress",
    "delete_target_dir", "hive_import", "hive_overwrite", "relaxed_isolation", "append",
    "direct", "hadoop_mapred_home", "validate", "verbose", "P",
}


@pytest.fixture
def importer(quellet, monkeypatch):
    """An importer whose `args` are parsed from a command line, as `process` sets them."""
    def make(*argv):
        monkeypatch.setattr(sys, "argv", ["quellet", *argv])
        made = quellet.QuelletImporter()
        made.args = made.parse_arguments()
        return made
    return make


def test_minimal_command_line(importer):
    args = vars(importer(*REQUIRED).args)
    assert list(args) == OPTIONS
    expected = {name: (False if name in FLAGS else None) for name in OPTIONS}
    expected.update(connect="c", username="u", gmill_url="http://localhost:18630")
    assert args == expected


@pytest.mark.parametrize("argv, values", [
    (("-m4", "--num-mappers=8"), {"m": "4", "num_mappers": "8"}),
    (("-m", "2", "--num-mappers", "8"), {"m": "2", "num_mappers": "8"}),
    (("--table", "a", "--table", "b"), {"table": "b"}),
    (("--gmill-url", ""), {"gmill_url": ""}),
    (("-z", "-e", "q"), {"compress": True, "query": "q"}),
    (("--compress", "--query", "q"), {"compress": True, "query": "q"}),
    (("--tab", "t", "--hive-imp"), {"table": "t", "hive_import": True}),
    (("--create-hive-table", "x", "-P", "--hadoop-mapred-home"),
     {"create_hive_table": "x", "P": True, "hadoop_mapred_home": True}),
], ids=["attached", "separate", "last-wins", "empty-url", "short", "long", "abbreviated",
        "unread"])
def test_values_as_written(importer, argv, values):
    args = vars(importer(*REQUIRED, *argv).args)
    assert {name: args[name] for name in values} == values


@pytest.mark.parametrize("argv, mapr, target, executor", [
    ((), None, "Hadoop FS", "HDFS File Metadata"),
    (("--gmill-stagelib", ""), None, "Hadoop FS", "HDFS File Metadata"),
    (("--gmill-stagelib", "kestrune-mapr_6-lib"), True, "MapR FS", "MapR FS File Metadata"),
    (("--gmill-stagelib", "kestrune-MAPR-lib"), False, "Hadoop FS", "HDFS File Metadata"),
])
def test_file_system_labels(importer, argv, mapr, target, executor):
    made = importer(*REQUIRED, *argv)
    assert made._is_mapr is mapr
    assert (made._fs_target_stage, made._fs_executor_stage) == (target, executor)


@pytest.mark.parametrize("argv, compress, avro, delimited", [
    ((), None, "DEFLATE", "GZIP"),
    (("-z",), True, "DEFLATE", "GZIP"),
    (("--compression-codec", ""), "", "DEFLATE", "GZIP"),
    (("--compression-codec", "gzip"), "gzip", "DEFLATE", "GZIP"),
    (("--compression-codec", "snappy"), "snappy", "SNAPPY", "SNAPPY"),
    (("-z", "--compression-codec", "bzip2"), True, "BZIP2", "BZIP2"),
])
def test_codecs(importer, argv, compress, avro, delimited):
    made = importer(*REQUIRED, *argv)
    assert made._is_compress == compress
    assert (made._avro_compression_codec, made._delimited_compression_codec) == (avro, delimited)


def test_unknown_codec_fails_when_read(importer):
    made = importer(*REQUIRED, "--compression-codec", "GZIP")
    assert made._is_compress == "GZIP"
    for name in ("_avro_compression_codec", "_delimited_compression_codec"):
        with pytest.raises(RuntimeError, match="^Unknown file format: GZIP$"):
            getattr(made, name)


def test_settings_are_read_only(importer):
    made = importer(*REQUIRED)
    with pytest.raises(AttributeError):
        made._is_mapr = True


@pytest.mark.parametrize("argv, threads", [
    ((), 4), (("-m", "2", "--num-mappers", "8"), 2), (("--num-mappers", "8"), 8),
    (("-m", "0"), 0), (("-m", "-3"), -3), (("-m", "", "--num-mappers", "6"), 6),
    (("-m", "5", "--num-mappers", "many"), 5),
])
def test_num_of_threads(importer, argv, threads):
    assert importer(*REQUIRED, *argv).num_of_threads() == threads


@pytest.mark.parametrize("argv, name", [
    (("--hive-table", "H", "--table", "t"), "H"), (("--table", "t"), "t"), ((), "hive_table"),
    (("--hive-table", "", "--table", "t"), "t"),
])
def test_hive_table_name(importer, argv, name):
    assert importer(*REQUIRED, *argv).hive_table_name() == name


@pytest.mark.parametrize("argv, target", [
    (("--target-dir", "/t", "--warehouse-dir", "/w", "--table", "x"), "/t"),
    (("--warehouse-dir", "/w", "--table", "x"), "/w/x"),
    (("--target-dir", "", "--table", "x"), "/user/${pipeline:user()}/x"),
])
def test_calculate_target_dir(importer, argv, target):
    assert importer(*REQUIRED, *argv).calculate_target_dir() == target


def test_origin_preconditions_hold_under_any_interpreter_flags(importer):
    made = importer(*REQUIRED, "--table", "t")
    with pytest.raises(AssertionError):
        made.read_from_query()
    with pytest.raises(AssertionError):
        made.no_more_data(None)
