#include "screens/TableCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace screens {

namespace {

std::string legName(const CycleLegOfRows& leg) { return std::to_string(leg.from) + "-" + std::to_string(leg.to); }

TableCycle notACycle(std::string problem) {
  TableCycle c;
  c.problem = std::move(problem);
  return c;
}

std::string_view fullWords(LegKind k) {
  switch (k) {
    case LegKind::Compression: return "compression";
    case LegKind::Expansion: return "expansion";
    case LegKind::HeatIn: return "heat in";
    case LegKind::HeatOut: return "heat out";
    case LegKind::Throttle: return "throttle";
  }
  return "";
}

// At most five letters, so that seven legs fit the message line.
std::string_view shortWords(LegKind k) {
  switch (k) {
    case LegKind::Compression: return "comp";
    case LegKind::Expansion: return "exp";
    case LegKind::HeatIn: return "q in";
    case LegKind::HeatOut: return "q out";
    case LegKind::Throttle: return "valve";
  }
  return "";
}

std::string legWords(const TableCycle& c, bool brief) {
  std::string out;
  for (const CycleLegOfRows& leg : c.legs) {
    if (!out.empty()) out += ", ";
    out += legName(leg) + " " + std::string(brief ? shortWords(leg.kind) : fullWords(leg.kind));
  }
  return out;
}

// An energy per unit mass to four significant digits, one decimal at least
// and three at most, never "-0.0".
std::string energyText(double v) {
  const double a = std::fabs(v);
  const int decimals = a > 0 ? std::clamp(3 - static_cast<int>(std::floor(std::log10(a))), 1, 3) : 1;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string fixedText(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

TableCycle readTableCycle(const CycleRows& rows) {
  std::size_t n = 0;
  while (n < rows.size() && rows[n].shown) ++n;
  if (n < 3) {
    return notACycle("A cycle takes rows 1 to 3 or more, in order: row " + std::to_string(n + 1) + " is not filled in");
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!rows[i].state) {
      return notACycle("Row " + std::to_string(i + 1) + " is Invalid: every state of a cycle must exist");
    }
  }

  TableCycle c;
  double wIn = 0, wOut = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const charts::CycleState& a = *rows[i].state;
    const charts::CycleState& b = *rows[j].state;
    CycleLegOfRows leg{i + 1, j + 1};
    const double dh = b.state.h - a.state.h;
    switch (charts::legPathOf(a, b)) {
      case charts::LegPath::Isobar:
        if (a.h == b.h) {
          return notACycle("Rows " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                           " show one state: each leg must change it");
        }
        leg.kind = dh > 0 ? LegKind::HeatIn : LegKind::HeatOut;
        (dh > 0 ? c.qIn : c.qOut) += std::fabs(dh);
        break;
      case charts::LegPath::Isentrope:
        if (b.state.P > a.state.P) {
          leg.kind = LegKind::Compression;
          wIn += dh;
        } else {
          leg.kind = LegKind::Expansion;
          wOut -= dh;
        }
        break;
      case charts::LegPath::Isenthalp:
        // Entropy rises through a throttle only as the pressure falls.
        if (b.state.P > a.state.P) {
          return notACycle("Leg " + legName(leg) + " at one h raises the pressure: a throttle only lowers it");
        }
        leg.kind = LegKind::Throttle;
        break;
      case charts::LegPath::Straight:
        return notACycle("Leg " + legName(leg) + " keeps no P, s or h: not a compression, expansion, heat or throttle");
    }
    c.legs.push_back(leg);
  }

  c.wNet = wOut - wIn;
  const bool works = std::any_of(c.legs.begin(), c.legs.end(), [](const CycleLegOfRows& l) {
    return l.kind == LegKind::Compression || l.kind == LegKind::Expansion;
  });
  if (!works) return notACycle("No leg is a compression or an expansion: the cycle does no work");
  if (c.wNet == 0 || !std::isfinite(c.wNet)) {
    return notACycle("The net work is zero: neither a power cycle nor a refrigerator");
  }
  if (c.wNet > 0) {
    if (!(c.qIn > 0)) return notACycle("No heat goes in: the cycle cannot give work");
    c.kind = CycleKind::Power;
    c.efficiency = c.wNet / c.qIn;
  } else {
    c.kind = CycleKind::Refrigerator;
    c.copCooling = c.qIn / -c.wNet;
    c.copHeating = c.qOut / -c.wNet;
  }
  return c;
}

std::string cycleMessage(const TableCycle& c) {
  if (c.kind == CycleKind::None) return c.problem;
  std::string words = legWords(c, false);
  if (words.size() > static_cast<std::size_t>(kMessageLineWidth)) words = legWords(c, true);
  return words;
}

std::string cycleSummary(const TableCycle& c, std::string_view energyUnit) {
  if (c.kind == CycleKind::None) return {};
  const std::string unit(energyUnit);
  std::string out = "w net " + energyText(c.wNet) + " " + unit + "  q in " + energyText(c.qIn) + " " + unit + "  ";
  if (c.kind == CycleKind::Power) return out + "efficiency " + fixedText(100 * c.efficiency, 1) + "%";
  return out + "COP " + fixedText(c.copCooling, 2) + " (heating " + fixedText(c.copHeating, 2) + ")";
}

}  // namespace screens
