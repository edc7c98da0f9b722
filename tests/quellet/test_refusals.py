"""Command lines the converter refuses: a message naming the option, a failure exit status,
and nothing uploaded to the engine."""

import pytest

from quellet_program import program

BASE = ("--connect", "jdbc:postgresql://db/sales", "--username", "reader")
TABLE = BASE + ("--table", "orders")
QUERY = BASE + ("-e", "SELECT 1")

REFUSALS = [
    pytest.param(BASE, "argument --table:", id="table-import-without-table"),
    pytest.param(BASE + ("--table", "", "--query", ""), "argument --table:",
                 id="empty-table-and-query"),
    pytest.param(("--connect", "", "--username", "u", "--table", "t"), "argument --connect:",
                 id="empty-connect"),
    pytest.param(("--connect", "c", "--username", "", "--table", "t"), "argument --username:",
                 id="empty-username"),
    pytest.param(QUERY, "argument --target-dir:", id="query-to-files-without-target"),
    pytest.param(QUERY + ("--warehouse-dir", "/wh"), "argument --target-dir:",
                 id="query-warehouse-without-table"),
    pytest.param(TABLE + ("--null-string", "N"), "argument --null-string:",
                 id="null-string-alone"),
    pytest.param(TABLE + ("--null-string", "N", "--null-non-string", "M"),
                 "argument --null-string:", id="null-strings-differ"),
    pytest.param(TABLE + ("--map-column-java", "a=int,"), "argument --map-column-java:",
                 id="map-column-trailing-comma"),
    pytest.param(TABLE + ("--map-column-java", "a"), "argument --map-column-java:",
                 id="map-column-without-type"),
    pytest.param(TABLE + ("-m", "four"), "argument -m:", id="m-not-a-number"),
    pytest.param(TABLE + ("-m", "\udcff"), "argument -m:", id="m-undecodable"),
    pytest.param(TABLE + ("--num-mappers", "1.5"), "argument --num-mappers:",
                 id="num-mappers-not-a-number"),
    pytest.param(QUERY + ("--table", "t", "-m", "x"), "argument -m:", id="m-in-query-import"),
    pytest.param(TABLE + ("--fetch-size", "1e3"), "argument --fetch-size:",
                 id="fetch-size-not-a-number"),
    pytest.param(TABLE + ("--inline-lob-limit", "16M"), "argument --inline-lob-limit:",
                 id="lob-limit-not-a-number"),
    pytest.param(TABLE + ("-z", "--compression-codec", "GZIP"), "argument --compression-codec:",
                 id="codec-in-capitals"),
    pytest.param(TABLE + ("--compression-codec", "lz4", "--as-avrodatafile"),
                 "argument --compression-codec:", id="unknown-avro-codec"),
    pytest.param(TABLE + ("--compression-codec", "lz4", "--hive-import"),
                 "argument --compression-codec:", id="unknown-hive-codec"),
    pytest.param(TABLE + ("--as-avrodatafile", "--as-parquetfile"),
                 "arguments --as-avrodatafile and --as-parquetfile:", id="two-file-formats"),
    pytest.param(QUERY + ("--target-dir", "/t", "--as-parquetfile"), "argument --table:",
                 id="query-parquet-without-table"),
    pytest.param(QUERY + ("--target-dir", "/t", "--as-avrodatafile"), "argument --table:",
                 id="query-avro-without-table"),
    pytest.param(TABLE + ("--password-file", "{missing}"), "argument --password-file:",
                 id="password-file-missing"),
    pytest.param(TABLE + ("--password-file", "{directory}"), "argument --password-file:",
                 id="password-file-is-directory"),
    pytest.param(TABLE + ("--password-file", "{latin1}"), "argument --password-file:",
                 id="password-file-not-utf8"),
]
# Run as a program only: in this process a terminal may be at hand, and -P would ask.
PROMPT_WITHOUT_TERMINAL = pytest.param(TABLE + ("-P",), "argument -P:",
                                       id="prompt-without-terminal")


@pytest.fixture
def files(tmp_path):
    latin1 = tmp_path / "latin1"
    latin1.write_bytes("pässwörd".encode("latin-1"))
    return {"missing": str(tmp_path / "missing"), "directory": str(tmp_path),
            "latin1": str(latin1)}


@pytest.mark.parametrize("argv, message", REFUSALS)
def test_refused(run, engine, capsys, files, argv, message):
    argv = [arg.format(**files) for arg in argv]
    with pytest.raises(SystemExit) as raised:
        run(*argv)
    assert raised.value.code == 1
    assert capsys.readouterr().err.startswith("quellet: error: " + message)
    assert not engine.changed


@pytest.mark.parametrize("argv, message", [
    case for case in REFUSALS if case.id in (
        "m-not-a-number", "codec-in-capitals", "query-avro-without-table")
] + [PROMPT_WITHOUT_TERMINAL])
def test_refused_by_the_program_under_python_optimized(engine, files, argv, message):
    argv = [arg.format(**files) for arg in argv]
    result = program(*argv, "--gmill-url", engine.url, optimize=True)
    assert result.returncode == 1
    assert result.stderr.splitlines()[-1].startswith("quellet: error: " + message)
    assert "Traceback" not in result.stderr
    assert not engine.changed


@pytest.mark.parametrize("argv, message", [
    (BASE, "argument --table: a table import needs --table (or give --query)"),
    (TABLE + ("--password-file", "{latin1}"),
     "argument --password-file: the password file is not UTF-8 text"),
    (TABLE + ("--as-avrodatafile", "--as-parquetfile"),
     "arguments --as-avrodatafile and --as-parquetfile: a file-system import writes one file "
     "format; give one of them"),
], ids=["table", "password-file-bytes-not-shown", "both-formats"])
def test_refusal_message_is_one_whole_line(run, capsys, files, argv, message):
    with pytest.raises(SystemExit):
        run(*[arg.format(**files) for arg in argv])
    assert capsys.readouterr().err == "quellet: error: " + message + "\n"


@pytest.mark.parametrize("argv, error", [
    (("--username", "u"), "the following arguments are required: --connect"),
    (("--connect", "c"), "the following arguments are required: --username"),
    (TABLE + ("--hadoop-mapred-home", "/opt/mr"), "unrecognized arguments: /opt/mr"),
    (TABLE + ("--create-hive-table",), "argument --create-hive-table: expected one argument"),
    (TABLE + ("--hive", "x"), "ambiguous option: --hive could match"),
    (TABLE + ("--nope",), "unrecognized arguments: --nope"),
    (TABLE + ("-m",), "argument -m: expected one argument"),
], ids=["no-connect", "no-username", "flag-with-value", "value-missing", "ambiguous",
        "unknown", "short-value-missing"])
def test_parser_refusals_exit_2_before_anything(run, engine, caplog, capsys, argv, error):
    caplog.set_level("DEBUG")
    with pytest.raises(SystemExit) as raised:
        run(*argv)
    assert raised.value.code == 2
    err = capsys.readouterr().err
    assert err.startswith("usage: quellet [-h]")
    assert err.splitlines()[-1].startswith("quellet: error: " + error)
    assert not [record for record in caplog.records if record.name != "werkzeug"]
    assert not engine.server.log

