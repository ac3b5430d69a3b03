#include "engine/expression.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/stack_guard.h"
#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_SERIAL(CExpression, CObject, 0x100)

namespace {

void SetName(std::array<char, kMaxVariableName + 1>& target, std::string_view name) {
  target.fill('\0');
  const std::string_view kept = name.substr(0, std::min(name.find('\0'), kMaxVariableName));
  std::copy(kept.begin(), kept.end(), target.begin());
}

// Deletes a tree without recursion and without memory of its own: the
// first child of the root is rotated up until the root has none, then the
// root goes and its right child takes its place. Each node deleted has no
// children left, so its own destructor does nothing more.
void DeleteTree(std::unique_ptr<CExpression> root) {
  while (root) {
    std::unique_ptr<CExpression>& first = root->m_pArg ? root->m_pArg : root->m_pLeft;
    if (first) {
      std::unique_ptr<CExpression> child = std::move(first);
      first = std::move(child->m_pRight);
      child->m_pRight = std::move(root);
      root = std::move(child);
    } else {
      root = std::move(root->m_pRight);
    }
  }
}

void StoreNode(CArchive& ar, const CExpression* node, int parentPos);

// The format has no marker for a missing child: a missing operand is written
// as the number 0, which evaluates the same (unary signs and empty calls take
// 0, and the right operand of "!" is never read).
void StoreChild(CArchive& ar, const std::unique_ptr<CExpression>& child, int parentPos) {
  StoreNode(ar, child.get(), parentPos);
}

void StoreNode(CArchive& ar, const CExpression* node, int parentPos) {
  if (IsStackShort()) throw CArchiveException(CArchiveException::Cause::genericException);
  if (node == nullptr) {
    const CExpression zero(0.0, parentPos);
    StoreNode(ar, &zero, parentPos);
    return;
  }
  ar << static_cast<std::uint16_t>(node->m_nKind);
  switch (node->m_nKind) {
    case EX_NONE:
      throw CArchiveException(CArchiveException::Cause::badClass);
    case EX_NUMBER:
      ar << node->m_dValue;
      break;
    case EX_FUNCTION:
      ar << static_cast<std::int32_t>(node->m_nFunc);
      StoreChild(ar, node->m_pArg, node->m_nPos);
      break;
    case EX_VARIABLE:
      ar.WriteString(node->GetName());
      break;
    default:
      StoreChild(ar, node->m_pLeft, node->m_nPos);
      StoreChild(ar, node->m_pRight, node->m_nPos);
      break;
  }
  ar << static_cast<std::int32_t>(node->m_nPos);
}

void LoadNode(CArchive& ar, CExpression& node, int depth);

std::unique_ptr<CExpression> LoadChild(CArchive& ar, int depth) {
  auto child = std::make_unique<CExpression>();
  LoadNode(ar, *child, depth);
  return child;
}

void LoadNode(CArchive& ar, CExpression& node, int depth) {
  if (depth > kMaxTreeDepth || IsStackShort()) throw CArchiveException(CArchiveException::Cause::genericException);
  std::uint16_t kind = 0;
  ar >> kind;
  node.m_nKind = kind;
  switch (node.m_nKind) {
    case EX_NONE:
      throw CArchiveException(CArchiveException::Cause::badClass);
    case EX_NUMBER:
      ar >> node.m_dValue;
      break;
    case EX_FUNCTION: {
      std::int32_t func = 0;
      ar >> func;
      node.m_nFunc = func;
      node.m_pArg = LoadChild(ar, depth + 1);
      break;
    }
    case EX_VARIABLE:
      SetName(node.m_szName, ar.ReadString());
      break;
    default:
      node.m_pLeft = LoadChild(ar, depth + 1);
      node.m_pRight = LoadChild(ar, depth + 1);
      break;
  }
  std::int32_t pos = 0;
  ar >> pos;
  node.m_nPos = pos;
}

}  // namespace

CExpression::CExpression(double value, int pos) : m_nKind(EX_NUMBER), m_dValue(value), m_nPos(pos) {}

CExpression::CExpression(std::string_view name, int pos) : m_nKind(EX_VARIABLE), m_nPos(pos) {
  SetName(m_szName, name);
}

CExpression::CExpression(int func, std::unique_ptr<CExpression> arg, int pos)
    : m_nKind(EX_FUNCTION), m_nFunc(func), m_pArg(std::move(arg)), m_nPos(pos) {}

CExpression::CExpression(int kind, std::unique_ptr<CExpression> left, std::unique_ptr<CExpression> right, int pos)
    : m_nKind(kind), m_pLeft(std::move(left)), m_pRight(std::move(right)), m_nPos(pos) {}

// Node by node from a list of copies still to fill, not by recursion.
CExpression::CExpression(const CExpression& other) : CObject(other) {
  std::vector<std::pair<const CExpression*, CExpression*>> pending{{&other, this}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    to->m_nKind = from->m_nKind;
    to->m_dValue = from->m_dValue;
    to->m_nFunc = from->m_nFunc;
    to->m_szName = from->m_szName;
    to->m_nPos = from->m_nPos;
    for (const auto child : {&CExpression::m_pLeft, &CExpression::m_pRight, &CExpression::m_pArg}) {
      if (!(from->*child)) continue;
      to->*child = std::make_unique<CExpression>();
      pending.emplace_back((from->*child).get(), (to->*child).get());
    }
  }
}

CExpression::~CExpression() {
  DeleteTree(std::move(m_pLeft));
  DeleteTree(std::move(m_pRight));
  DeleteTree(std::move(m_pArg));
}

void CExpression::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    StoreNode(ar, this, m_nPos);
  } else {
    LoadNode(ar, *this, 1);
  }
}
