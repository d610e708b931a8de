/*
 * Loading runs in two stages: DocumentParser builds a JSON document from the text, then
 * DatabaseReader walks it against the field tables and fills the records. LoadFile puts the cache
 * around them, asking it before the parse and handing it the records after a load that worked.
 * Both stages stop at their first problem: the parser keeps its message for LoadText to fetch, the
 * reader writes its own into a string LoadText owns. Ranges are checked once a record is complete,
 * after its types and required fields.
 */
#include "game/data/LevelSettingsLoader.h"

#include "engine/core/FileBytes.h"
#include "engine/core/GameFiles.h"
#include "engine/core/StringFormat.h"
#include "game/data/LevelEnums.h"
#include "game/data/LevelSettingsCache.h"
#include "game/data/LevelSettingsFields.h"
#include "game/data/LevelSettingsRecordCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace fr
{
namespace
{

using namespace LevelSettingsFields;

// Keeps the file's field order, so the first problem reported is the first one in the file.
using Json = nlohmann::ordered_json;

// DocumentParser and ReadField both go by this name. It has no entry in c_CourseFields, so
// ReadField must test for it before it searches the table.
constexpr std::string_view c_PartsFieldName = "parts";

// Builds the document like the library's own parser but keeps the syntax error's text instead of
// throwing it. A piece's name in a "parts" list goes in as its index, which reads the same, so
// the 25,000 pieces of the shipped courses are no strings of their own; a name that is no piece
// stays as written for the reader to report.
class DocumentParser : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

    // The handlers below hide the base's rather than override them. That is enough because
    // sax_parse is a template on the handler's type and calls them directly.
    explicit DocumentParser(Json& root) : Base(root, false) {}

    bool key(std::string& name)
    {
        // Set or cleared at every key, so in {"parts": 3, "x": ["Goal"]} the list under "x" is not
        // taken for pieces.
        m_isPartsKey = name == c_PartsFieldName;
        return Base::key(name);
    }
    bool start_object(std::size_t elements)
    {
        // An object gets its own entry even inside a "parts" list, so texts directly in it stay
        // texts. The start and end handlers must push and pop in pairs, or back() would describe
        // the wrong container.
        m_isInParts.push_back(false);
        return Base::start_object(elements);
    }
    bool end_object()
    {
        m_isInParts.pop_back();
        return Base::end_object();
    }
    bool start_array(std::size_t elements)
    {
        // The flag moves onto the stack and is cleared at once. In "parts": [["Goal"]] the outer
        // list gets true and the inner one false, so the inner name stays a text.
        m_isInParts.push_back(m_isPartsKey);
        m_isPartsKey = false;
        return Base::start_array(elements);
    }
    bool end_array()
    {
        m_isInParts.pop_back();
        return Base::end_array();
    }
    bool string(std::string& text)
    {
        // A document that is just a text has no open container, so the empty test must come before
        // back().
        if (EnCourseParts kind{}; !m_isInParts.empty() && m_isInParts.back() && TryParse(text, kind))
        {
            return Base::number_unsigned(static_cast<std::uint64_t>(kind));
        }
        return Base::string(text);
    }

    // Called for a syntax error and also for a number too large for a double, hence the template
    // on the exception's type. The text is copied because the exception belongs to the caller, and
    // returning false ends the parse.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& exception)
    {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." -> "parse error at ..."
        const std::string text = exception.what();
        const std::size_t end = text.find("] ");
        m_Message = end == std::string::npos ? text : text.substr(end + 2);
        return false;
    }

    const std::string& Message() const { return m_Message; }

private:
    std::string m_Message;
    // Whether each open object or list is a "parts" list, innermost last.
    std::vector<bool> m_isInParts;
    // True from a "parts" key until the list it opens, or until the next key.
    bool m_isPartsKey = false;
};

// Objects and lists are named only by kind, so a message never carries a whole record. A text is
// dumped with its quotes and escapes, which tells "3" from 3.
std::string Describe(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::string:
        return Format("the text {0}", value.dump());
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::null:
        return "null";
    default:
        return value.dump();
    }
}

// A field's name as a message shows it, "speed" or "parts[3]"; put together only for a message.
struct FieldName
{
    // Left implicit so that FailField can be given a bare name such as c_PartsFieldName.
    FieldName(std::string_view fieldName) : name(fieldName) {}
    FieldName(std::string_view listName, std::size_t listIndex) : name(listName), index(listIndex) {}

    std::string Text() const
    {
        return index ? Format("{0}[{1}]", name, static_cast<long long>(*index)) : std::string(name);
    }

    // A view, so the name must outlive this object. The callers pass it down as a temporary while
    // the name is still held.
    std::string_view name;
    std::optional<std::size_t> index;
};

// Reads one document into a database, stopping at the first problem with a message that says where.
class DatabaseReader
{
public:
    // Keeps a view and a reference, so the source name and the error string must both outlive the
    // reader.
    DatabaseReader(std::string_view sourceName, std::string& error) : m_SourceName(sourceName), m_Error(error)
    {
    }

    bool Read(const Json& document, LevelSettings& settings)
    {
        if (!document.is_object())
        {
            return Fail(Format("expected an object with the lists \"vehicles\" and \"courses\", got {0}",
                               Describe(document)));
        }
        // Names are checked before either list is read, so a misspelled "course" is reported as
        // unknown rather than as a missing "courses".
        for (const auto& [name, value] : document.items())
        {
            if (name != "vehicles" && name != "courses")
            {
                return Fail(Format("unknown field \"{0}\"", name));
            }
        }
        return ReadList(document, "vehicles", c_VehicleFields, settings.vehicles) &&
               ReadList(document, "courses", c_CourseFields, settings.courses);
    }

private:
    // Returns false so that callers can report and leave in one statement. Inside a record the
    // message reads like: file.json: courses[3] (level 4): field "bgm": ...
    bool Fail(const std::string& problem)
    {
        m_Error = m_RecordItem == nullptr
                      ? Format("{0}: {1}", m_SourceName, problem)
                      : Format("{0}: {1}: {2}", m_SourceName,
                               RecordLabel(m_RecordList, m_RecordIndex, *m_RecordItem), problem);
        return false;
    }

    bool FailField(const FieldName& field, const std::string& problem)
    {
        return Fail(FieldProblem(field.Text(), problem));
    }

    template <class Record, std::size_t N>
    bool ReadList(const Json& document, std::string_view listName, const FieldBinding<Record> (&fields)[N],
                  std::vector<Record>& records)
    {
        const auto list = document.find(listName);
        if (list == document.end())
        {
            return Fail(Format("missing the list \"{0}\"", listName));
        }
        if (!list->is_array())
        {
            return Fail(Format("\"{0}\" must be a list, got {1}", listName, Describe(*list)));
        }
        // Every consumer needs at least one record of each kind to start a run.
        if (list->empty())
        {
            return Fail(Format("\"{0}\" is empty; the game needs at least one record", listName));
        }
        records.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            // The position is noted before anything in the record can fail, because Fail builds
            // its label from it. The pointer goes into the document, which outlives the reading.
            const Json& item = (*list)[i];
            m_RecordList = listName;
            m_RecordIndex = i;
            m_RecordItem = &item;
            // A fresh record for each item, so a field left out takes its default and not the
            // previous record's value.
            Record record;
            if (!item.is_object())
            {
                return Fail(Format("expected an object, got {0}", Describe(item)));
            }
            for (const auto& [name, value] : item.items())
            {
                if (!ReadField(name, value, fields, record))
                {
                    return false;
                }
            }
            // Looks in the JSON item, since the filled record cannot tell a default from a value
            // that was given. It runs before the range check, so an absent field is reported as
            // missing and not as a default out of range.
            for (const FieldBinding<Record>& field : fields)
            {
                if (field.isRequired && !item.contains(field.name))
                {
                    return FailField(FieldName(field.name), "missing; every record needs it");
                }
            }
            if (const Result<void> checked = LevelSettingsRecordCheck::Check(record); !checked)
            {
                // The check's error already names the field, so FailField would name it twice.
                return Fail(checked.GetError());
            }
            records.push_back(record);
        }
        // Without this, a problem with the next list, such as a missing "courses", would be blamed
        // on the last vehicle.
        m_RecordItem = nullptr;
        return true;
    }

    // "courses[3] (level 4)": the list position the game uses, plus the authors' own number.
    static std::string RecordLabel(std::string_view listName, std::size_t index, const Json& item)
    {
        std::string label = Format("{0}[{1}]", listName, static_cast<long long>(index));
        const std::string_view numberField = listName == "courses" ? "level" : "id";
        if (item.is_object())
        {
            // The record may be the faulty one, so its number is shown only if it is whole: a
            // vehicle with the id "x" is plain "vehicles[0]".
            const auto number = item.find(numberField);
            if (number != item.end() && number->is_number_integer())
            {
                label += Format(" ({0} {1})", numberField, number->dump());
            }
        }
        return label;
    }

    template <class Record, std::size_t N>
    bool ReadField(const std::string& name, const Json& value, const FieldBinding<Record> (&fields)[N],
                   Record& record)
    {
        // Must be decided at compile time, as ReadParts takes only a course. In a vehicle, "parts"
        // falls through to the unknown field message.
        if constexpr (std::is_same_v<Record, LevelSettingsCourses>)
        {
            if (name == c_PartsFieldName)
            {
                return ReadParts(value, record);
            }
        }
        for (const FieldBinding<Record>& field : fields)
        {
            if (field.name == name)
            {
                // The member's type picks the ReadValue overload; the enums go to the template. A
                // new type in FieldTarget needs an overload that fits it.
                return std::visit([&](auto member)
                                  { return ReadValue(FieldName(name), value, record.*member); },
                                  field.target);
            }
        }
        return FailField(FieldName(name), "unknown field");
    }

    bool ReadValue(const FieldName& field, const Json& value, int& out)
    {
        // A number written with a fraction is a real number to the parser, so 3.0 is refused here
        // as well as 3.5.
        std::int32_t number = 0;
        if (!ToInt32(value, number))
        {
            return FailField(field, Format("expected a whole number, got {0}", Describe(value)));
        }
        out = number;
        return true;
    }

    bool ReadValue(const FieldName& field, const Json& value, float& out)
    {
        // A value past single precision would turn into infinity, and positions into NaN.
        const double number = value.is_number() ? value.get<double>() : 0.0;
        // For example, 1e39 is finite as a double but past the largest float, about 3.4e38. Whole
        // numbers are accepted too: 30 is read as 30.0.
        if (!value.is_number() || !std::isfinite(static_cast<float>(number)))
        {
            return FailField(field,
                             Format("expected a number within single precision, got {0}", Describe(value)));
        }
        out = static_cast<float>(number);
        return true;
    }

    bool ReadValue(const FieldName& field, const Json& value, bool& out)
    {
        if (!value.is_boolean())
        {
            return FailField(field, Format("expected true or false, got {0}", Describe(value)));
        }
        out = value.get<bool>();
        return true;
    }

    // A member name, or a plain index kept as it is: the consumers skip indexes past their tables.
    template <class E>
    bool ReadValue(const FieldName& field, const Json& value, E& out)
    {
        if (value.is_string())
        {
            if (!TryParse(value.get_ref<const std::string&>(), out))
            {
                return FailField(field,
                                 Format("unknown {0} member {1}", EnumNames<E>::c_TypeName, value.dump()));
            }
            return true;
        }
        // Pieces that DocumentParser turned into indexes arrive here. A piece still held as a text
        // is one it could not parse, and the branch above reports it by name.
        std::int32_t number = 0;
        if (!ToInt32(value, number))
        {
            return FailField(field, Format("expected an {0} member name, got {1}", EnumNames<E>::c_TypeName,
                                           Describe(value)));
        }
        out = static_cast<E>(number);
        return true;
    }

    bool ReadParts(const Json& value, LevelSettingsCourses& record)
    {
        if (!value.is_array())
        {
            return FailField(c_PartsFieldName, Format("expected a list of pieces, got {0}", Describe(value)));
        }
        // SetParts takes at most 30 pieces, so 31 must fail here. An empty list passes and leaves
        // every slot at Goal.
        if (value.size() > static_cast<std::size_t>(LevelSettingsCourses::c_PartsMax))
        {
            return FailField(c_PartsFieldName,
                             Format("{0} pieces; a course holds at most {1}",
                                    static_cast<long long>(value.size()), LevelSettingsCourses::c_PartsMax));
        }
        std::vector<EnCourseParts> parts(value.size(), EnCourseParts::Goal);
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (!ReadValue(FieldName(c_PartsFieldName, i), value[i], parts[i]))
            {
                return false;
            }
        }
        // Reached only when every piece was read, so a bad piece leaves the record's slots
        // untouched.
        record.SetParts(parts);
        return true;
    }

    static bool ToInt32(const Json& value, std::int32_t& out)
    {
        // Must come first, because is_number_integer is also true for unsigned values. Read as
        // signed, 18446744073709551615 would become -1 and pass the range test below.
        if (value.is_number_unsigned())
        {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            {
                return false;
            }
            out = static_cast<std::int32_t>(number);
            return true;
        }
        if (value.is_number_integer())
        {
            const auto number = value.get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max())
            {
                return false;
            }
            out = static_cast<std::int32_t>(number);
            return true;
        }
        return false;
    }

    std::string_view m_SourceName;
    std::string& m_Error;
    // The record being read, for messages: "courses[3] (level 4)".
    std::string_view m_RecordList;
    std::size_t m_RecordIndex = 0;
    // Null outside a record, which tells Fail to leave the label out.
    const Json* m_RecordItem = nullptr;
};

} // namespace

std::string LevelSettingsLoader::AssetFilePath(std::string_view assetPath)
{
    return Format("{0}/{1}.json", GameFiles::Get().assets.string(), assetPath);
}

Result<LevelSettings> LevelSettingsLoader::LoadFile(const std::string& filePath,
                                                    const std::filesystem::path& cacheFolder)
{
    // The text is read even when a cache exists, because the cache is matched against it. A cache
    // hit saves the parse, not the read.
    const Result<std::string> text = ReadFileBytes(filePath, c_MaxFileBytes);
    if (!text)
    {
        return Fail(Format("{0}: {1}", filePath, text.GetError()));
    }
    if (!cacheFolder.empty())
    {
        if (std::optional<LevelSettings> cached = LevelSettingsCache::Find(cacheFolder, *text))
        {
            return std::move(*cached);
        }
    }
    Result<LevelSettings> loaded = LoadText(*text, filePath);
    if (loaded && !cacheFolder.empty())
    {
        // Only a load that worked is kept, so a faulty file is parsed and reported again each
        // time. The result is ignored because the records are good whether or not the cache could
        // be written.
        LevelSettingsCache::Keep(cacheFolder, *text, *loaded);
    }
    return loaded;
}

Result<LevelSettings> LevelSettingsLoader::LoadText(std::string_view text, std::string_view sourceName)
{
    Json document;
    DocumentParser parser(document);
    // The parse is strict by default, so anything but white space after the document is a syntax
    // error. On failure the half-built document is dropped.
    if (!Json::sax_parse(text.begin(), text.end(), &parser))
    {
        return Fail(Format("{0}: {1}", sourceName, parser.Message()));
    }
    LevelSettings loaded;
    std::string error;
    // The reader may have filled some records before it failed; they go with loaded, and the
    // caller gets only the message.
    if (!DatabaseReader(sourceName, error).Read(document, loaded))
    {
        return Fail(std::move(error));
    }
    return loaded;
}

Result<LevelSettings> LevelSettingsLoader::LoadAsset(std::string_view assetPath)
{
    // Passes no cache folder, so the text is parsed on every call.
    return LoadFile(AssetFilePath(assetPath));
}

Result<LevelSettings> LevelSettingsLoader::LoadShippedOrFile(const std::string& filePath,
                                                             const std::filesystem::path& cacheFolder)
{
    return LoadFile(filePath.empty() ? AssetFilePath("Databases/LevelSettings") : filePath, cacheFolder);
}

} // namespace fr
