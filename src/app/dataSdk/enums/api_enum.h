#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace tavrin {

// The closed code sets of the API vocabulary are plain C++ enums whose
// members are numbered 0, 1, 2, ... in declaration order. Everything else a
// member carries (its name, wire value, label, ...) sits in one constant
// table per enum, a specialisation of EnumTraits:
//
//   enum class OpenStatusEnum { unopened, opened };
//   template <> struct EnumTraits<OpenStatusEnum> {
//       static constexpr QStringView typeName = u"OpenStatusEnum";
//       static constexpr bool hasLookup = true;      // offers getByValue
//       static constexpr std::array members{
//           LabelledMember<OpenStatusEnum>{OpenStatusEnum::unopened, u"unopened", 0, u"未开通"},
//           LabelledMember<OpenStatusEnum>{OpenStatusEnum::opened, u"opened", 1, u"已开通"},
//       };
//   };
//   static_assert(inDeclarationOrder<OpenStatusEnum>());
//
// The accessors below then work on every such enum: name(e), value(e),
// label(e) (where members carry one), toString(e) ("OpenStatusEnum.opened"),
// enumMembers<E>() and, where hasLookup is set, getByValue<E>(v).
template <typename E>
struct EnumTraits;

template <typename E>
concept ApiEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::typeName;
    EnumTraits<E>::members;
};

// A member with a wire value and a display label.
template <typename E, typename V = qint64>
struct LabelledMember {
    E member;
    QStringView name;
    V value;
    QStringView label;
};

// A member with a wire value and no label.
template <typename E, typename V = qint64>
struct ValuedMember {
    E member;
    QStringView name;
    V value;
};

// A member that is only a name.
template <typename E>
struct NamedMember {
    E member;
    QStringView name;
};

template <ApiEnum E>
constexpr const auto &enumEntry(E member)
{
    return EnumTraits<E>::members[static_cast<std::size_t>(member)];
}

// Whether the table lists the members at the indices of their numbers,
// which the accessors rely on; each enum header asserts it.
template <ApiEnum E>
constexpr bool inDeclarationOrder()
{
    const auto &members = EnumTraits<E>::members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (static_cast<std::size_t>(members[i].member) != i)
            return false;
    }
    return true;
}

// Every member, in declaration order.
template <ApiEnum E>
constexpr auto enumMembers()
{
    constexpr auto &members = EnumTraits<E>::members;
    std::array<E, members.size()> result{};
    for (std::size_t i = 0; i < members.size(); ++i)
        result[i] = members[i].member;
    return result;
}

// The member's name as declared ("forex").
template <ApiEnum E>
constexpr QStringView name(E member)
{
    return enumEntry(member).name;
}

template <ApiEnum E>
    requires requires(E e) { enumEntry(e).value; }
constexpr auto value(E member)
{
    return enumEntry(member).value;
}

template <ApiEnum E>
    requires requires(E e) { enumEntry(e).label; }
constexpr QStringView label(E member)
{
    return enumEntry(member).label;
}

// The text form: the enum's name, a point and the member's name.
template <ApiEnum E>
QString toString(E member)
{
    QString text = EnumTraits<E>::typeName.toString();
    text += QLatin1Char('.');
    text += enumEntry(member).name;
    return text;
}

// The first member (in declaration order) whose wire value equals v, or
// nothing; it never fails.
template <ApiEnum E, typename V>
    requires(EnumTraits<E>::hasLookup)
constexpr std::optional<E> getByValue(const V &v)
{
    for (const auto &entry : EnumTraits<E>::members) {
        if (entry.value == v)
            return entry.member;
    }
    return std::nullopt;
}

} // namespace tavrin
