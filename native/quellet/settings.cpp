// Settings that follow from the options by a fixed rule, computed anew on every read.
#include "quellet/members.hpp"

namespace quellet {
namespace {

// Has three results: None when no stage library is named, otherwise whether its name contains
// "mapr". The helper below treats None as false.
py::object is_mapr(const Call& c) {
    py::object stagelib = option(c, RT_NAME("gmill_stagelib"));
    if (!given(stagelib)) return py::none();
    return py::bool_(rt::contains(stagelib, py::str("mapr")));
}

bool mapr(const Call& c) {
    // Read as a property of the instance, so both stage names follow an override of _is_mapr.
    py::object value = rt::attr(c.self(), RT_NAME("_is_mapr"));
    return !value.is_none() && rt::truthy(value);
}

py::object fs_target_stage(const Call& c) { return py::str(mapr(c) ? "MapR FS" : "Hadoop FS"); }

py::object fs_executor_stage(const Call& c) {
    return py::str(mapr(c) ? "MapR FS File Metadata" : "HDFS File Metadata");
}

// Returns the deciding value itself, not a plain boolean: True for --compress, else the codec text
// or None. Naming a codec therefore switches compression on without --compress.
py::object is_compress(const Call& c) {
    py::object compress = option(c, RT_NAME("compress"));
    return rt::truthy(compress) ? compress : option(c, RT_NAME("compression_codec"));
}

// Maps one command-line codec name to the names used for Avro and for delimited files.
struct Codec {
    const char* option;  // nullptr: no codec given
    const char* avro;
    const char* delimited;
};

// The first row is the default and must stay first, because codec_of returns it by index. Avro has
// no codec called gzip and uses DEFLATE, which is why the two columns differ. A new row also
// belongs in the list of known names in checked_codec's message.
const Codec kCodecs[] = {
    {nullptr, "DEFLATE", "GZIP"},
    {"gzip", "DEFLATE", "GZIP"},
    {"snappy", "SNAPPY", "SNAPPY"},
    {"bzip2", "BZIP2", "BZIP2"},
};

// The row of the --compression-codec value, or nullptr for a name no row knows.
const Codec* codec_of(const Call& c) {
    py::object value = option(c, RT_NAME("compression_codec"));
    if (!given(value)) return &kCodecs[0];
    std::string name = text_of(value);
    // The match is exact and case-sensitive, so "Gzip" finds no row. The null test skips the
    // default row, since comparing a std::string with a null pointer is undefined.
    for (const Codec& codec : kCodecs)
        if (codec.option && name == codec.option) return &codec;
    return nullptr;
}

// The reference points into the static table and stays valid. The raise has to leave the function,
// because the dereference below needs a row.
const Codec& known_codec(const Call& c) {
    const Codec* codec = codec_of(c);
    if (!codec) {
        py::str message = rt::format("Unknown file format: {}", {option(c, RT_NAME("compression_codec"))});
        rt::raise(PyExc_RuntimeError, message);
    }
    return *codec;
}

py::object avro_compression_codec(const Call& c) { return py::str(known_codec(c).avro); }
py::object delimited_compression_codec(const Call& c) { return py::str(known_codec(c).delimited); }

// -m wins over --num-mappers, and 4 applies when neither is given. The connection pool, the
// partitions and the origin's threads all take their number from here.
py::object num_of_threads(const Call& c) {
    if (given(c, RT_NAME("m"))) return decimal_option(c, RT_NAME("m"), "-m");
    if (given(c, RT_NAME("num_mappers")))
        return decimal_option(c, RT_NAME("num_mappers"), "--num-mappers");
    return py::int_(4);
}

// Uses --hive-table, then --table, then the literal name "hive_table", so the result is not None.
py::object hive_table_name(const Call& c) {
    for (PyObject* name : {RT_NAME("hive_table"), RT_NAME("table")}) {
        py::object value = option(c, name);
        if (given(value)) return value;
    }
    return py::str("hive_table");
}

}  // namespace

// Reads one of the two codec properties after testing the name, so that an unknown codec is
// refused with a message about the option. Reading the property directly raises RuntimeError
// instead.
py::object checked_codec(const Call& c, PyObject* property) {
    if (!codec_of(c))
        refuse("argument --compression-codec: unknown codec " +
               static_cast<std::string>(py::repr(option(c, RT_NAME("compression_codec")))) +
               " (known: gzip, snappy, bzip2)");
    return rt::attr(c.self(), property);
}

rt::Members setting_members() {
    return {
        rt::property("_is_mapr", is_mapr),
        rt::property("_fs_target_stage", fs_target_stage),
        rt::property("_fs_executor_stage", fs_executor_stage),
        rt::property("_is_compress", is_compress),
        rt::property("_avro_compression_codec", avro_compression_codec),
        rt::property("_delimited_compression_codec", delimited_compression_codec),
        rt::method("num_of_threads", "", num_of_threads),
        rt::method("hive_table_name", "", hive_table_name),
    };
}

}  // namespace quellet
