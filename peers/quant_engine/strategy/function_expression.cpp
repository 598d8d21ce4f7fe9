/*
 * Stores an expression tree as a flat list of terms that point to their arguments by index, and
 * computes its value from a node's inputs. The constructor reads the JSON once through the
 * recursive read, which checks names, argument counts and depth and throws at the path of the part
 * that fails. evaluate then walks the terms from root_ and leaves the list unchanged. An absent
 * value passes upwards from an argument to its operation, except for the branch that an if does
 * not take.
 */
#include "quant_engine/strategy/function_expression.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Bounds the recursion of read, and with it that of evaluate, which descends the same tree. The
// root is at depth 0, so depth 64 is still accepted and 65 refused.
constexpr int kMaxDepth = 64;


} // namespace

FunctionExpression::FunctionExpression(const JsonObject &tree, const QStringList &inputs, const QString &path)
{
    root_ = read(tree, inputs, path, 0);
}

// Appends a term after its arguments and returns its index, so children stand before their parent
// and the root comes last. For a + 2 the input becomes term 0, the literal term 1 and the sum term
// 2 with args 0 and 1.
int FunctionExpression::read(const JsonObject &tree, const QStringList &inputs, const QString &path, int depth)
{
    // Throws, so the code after a call can rely on the check having held, as with the use of form
    // after the test against end().
    const auto invalid = [&](const QString &at) { throw EngineFailure(u"invalid_value"_s, at); };
    if (depth > kMaxDepth)
        invalid(path);
    const QString &op = ParameterReader::text(ParameterReader::required(tree, u"op"_s, path),
                                              ParameterReader::join(path, u"op"_s));
    Term term;
    // The number beside an operation is its exact argument count; evaluate indexes args by it
    // without a further check.
    static const std::vector<std::pair<QString, std::pair<Op, int>>> forms = {
        {u"not"_s, {Op::Not, 1}},      {u"negate"_s, {Op::Negate, 1}},  {u"+"_s, {Op::Add, 2}},
        {u"-"_s, {Op::Subtract, 2}},   {u"*"_s, {Op::Multiply, 2}},     {u"/"_s, {Op::Divide, 2}},
        {u"<"_s, {Op::Less, 2}},       {u">"_s, {Op::Greater, 2}},      {u"<="_s, {Op::LessEqual, 2}},
        {u">="_s, {Op::GreaterEqual, 2}}, {u"=="_s, {Op::Equal, 2}},    {u"!="_s, {Op::NotEqual, 2}},
        {u"&&"_s, {Op::And, 2}},       {u"||"_s, {Op::Or, 2}},          {u"if"_s, {Op::If, 3}},
        {u"min"_s, {Op::Min, 2}},      {u"max"_s, {Op::Max, 2}},        {u"abs"_s, {Op::Abs, 1}},
        {u"clamp"_s, {Op::Clamp, 3}}};
    if (op == u"input") {
        term.op = Op::Input;
        term.input = int(inputs.indexOf(ParameterReader::text(ParameterReader::required(tree, u"name"_s, path),
                                                              ParameterReader::join(path, u"name"_s))));
        if (term.input < 0)
            invalid(ParameterReader::join(path, u"name"_s));
    } else if (op == u"literal") {
        term.op = Op::Literal;
        const QString &value = ParameterReader::text(ParameterReader::required(tree, u"value"_s, path),
                                                     ParameterReader::join(path, u"value"_s));
        mpz_class number;
        if (value == u"true" || value == u"false")
            term.literal.setBool(value == u"true");
        else if (FixedDecimal::parse(value, number))
            term.literal.setNumber(number);
        else
            invalid(ParameterReader::join(path, u"value"_s));
    } else {
        const auto form = std::find_if(forms.begin(), forms.end(), [&](const auto &f) { return f.first == op; });
        if (form == forms.end())
            invalid(ParameterReader::join(path, u"op"_s));
        term.op = form->second.first;
        const QString argsPath = ParameterReader::join(path, u"args"_s);
        const JsonArray &args = ParameterReader::array(ParameterReader::required(tree, u"args"_s, path), argsPath);
        if (args.size() != form->second.second)
            invalid(argsPath);
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString at = argsPath + u'.' + QString::number(i);
            term.args.push_back(read(ParameterReader::object(args.at(i), at), inputs, at, depth + 1));
        }
    }
    terms_.push_back(std::move(term));
    return int(terms_.size()) - 1;
}

void FunctionExpression::evaluate(const std::vector<const NodeValue *> &inputs, NodeValue &out) const
{
    evaluate(root_, inputs, out);
}

void FunctionExpression::evaluate(int index, const std::vector<const NodeValue *> &inputs, NodeValue &out) const
{
    const Term &term = terms_[size_t(index)];
    switch (term.op) {
    case Op::Input:
        out = *inputs[size_t(term.input)];
        return;
    case Op::Literal:
        out = term.literal;
        return;
    // Handled before the general argument loop, which would evaluate both branches and clear the
    // result if the unused one were absent. A condition that is absent or a number makes the
    // result absent.
    case Op::If: {
        NodeValue condition;
        evaluate(term.args[0], inputs, condition);
        if (condition.state != NodeValue::State::Bool)
            out.clear();
        else
            evaluate(term.args[condition.flag ? 1 : 2], inputs, out);
        return;
    }
    default:
        break;
    }
    // Arguments are evaluated from left to right up to the first absent one. This holds for && and
    // || too: false && absent is absent, not false.
    std::vector<NodeValue> args(term.args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        evaluate(term.args[i], inputs, args[i]);
        if (!args[i].present()) {
            out.clear();
            return;
        }
    }
    const auto number = [&](const mpz_class &value) { out.setNumber(value); };
    // Gives a negative, zero or positive result that the six comparisons test against 0. Bools
    // compare as 0 and 1, so false is less than true.
    const auto compare = [&]() {
        return args[0].state == NodeValue::State::Bool ? int(args[0].flag) - int(args[1].flag)
                                                       : cmp(args[0].number, args[1].number);
    };
    mpz_class value;
    switch (term.op) {
    case Op::Not: out.setBool(!args[0].flag); return;
    case Op::Negate: number(-args[0].number); return;
    case Op::Add: number(args[0].number + args[1].number); return;
    case Op::Subtract: number(args[0].number - args[1].number); return;
    // Numbers are scaled integers: sums and differences keep the scale by themselves, while
    // products and quotients go through Scaled.
    case Op::Multiply: Scaled::multiply(value, args[0].number, args[1].number); number(value); return;
    case Op::Divide:
        // The test must precede the division, and zero gives an absent value rather than an error,
        // so the evaluation of later bars goes on.
        if (args[1].number == 0) {
            out.clear();
            return;
        }
        Scaled::divide(value, args[0].number, args[1].number);
        number(value);
        return;
    case Op::Less: out.setBool(compare() < 0); return;
    case Op::Greater: out.setBool(compare() > 0); return;
    case Op::LessEqual: out.setBool(compare() <= 0); return;
    case Op::GreaterEqual: out.setBool(compare() >= 0); return;
    case Op::Equal: out.setBool(compare() == 0); return;
    case Op::NotEqual: out.setBool(compare() != 0); return;
    case Op::And: out.setBool(args[0].flag && args[1].flag); return;
    case Op::Or: out.setBool(args[0].flag || args[1].flag); return;
    case Op::Min: number(args[0].number < args[1].number ? args[0].number : args[1].number); return;
    case Op::Max: number(args[0].number > args[1].number ? args[0].number : args[1].number); return;
    case Op::Abs: number(abs(args[0].number)); return;
    // The low bound is tested first. With bounds 0 and 10 the value 12 gives 10; with low 10 above
    // high 3, the value 5 gives 10 and 12 gives 3.
    case Op::Clamp: {
        const mpz_class &low = args[1].number;
        const mpz_class &high = args[2].number;
        number(args[0].number < low ? low : args[0].number > high ? high : args[0].number);
        return;
    }
    default: out.clear(); return;
    }
}

} // namespace tavrin
