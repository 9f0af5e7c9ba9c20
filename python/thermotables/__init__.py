"""Thermodynamic property tables: the states the suite's tables show.

Every state is the row the full-screen table and the ``props`` command give
for the same two values: the same numbers at full precision, the same cell
texts, the same phase and the same reason for an invalid row.

    >>> import thermotables as tt
    >>> s = tt.state("R134a", T=25, x=1)
    >>> s.P, s.texts["h"]
    (0.6652623229932546, ' 263.86')

Substances (any case, or an alias): R134a, R12, Steam (Water, H2O, IF97),
Psych (Air, MoistAir, HumidAir) and Gas (one of ten ideal gases). Units: "SI"
(default), "English", or "SI-base" (K, Pa, m3/kg, J/kg, J/kg-K; not Psych).

Functions: state, states, table, chart, cycle, substances. Errors:
InvalidState (a ValueError) for a state the table shows as "Invalid", or a
cycle one of whose states does not exist; ValueError for a name, a pair or
an option that cannot be taken; TypeError for a value that is neither a
number nor a text.
"""

from __future__ import annotations

import enum
import math
import os
import warnings
from typing import Any, Callable, Dict, Iterator, List, Mapping, Optional, Sequence, Tuple, Union

from . import _thermotables as _core

__version__: str = _core.__version__

__all__ = [
    "state",
    "states",
    "table",
    "chart",
    "substances",
    "cycle",
    "Cycle",
    "State",
    "Phase",
    "Reason",
    "InvalidState",
    "__version__",
]

# The options of single substances (pressure for Psych, gas and basis for
# Gas), as keywords.
_OPTIONS = tuple(_core.option_names())
_UNITS_DEFAULT = "SI"

# The properties beyond the table's columns: (name, SI unit, English unit)
# each, "-" for a ratio or a group without a unit.
_FURTHER = tuple(_core.further_properties())
_FURTHER_NAMES = tuple(n for n, _, _ in _FURTHER)


class Phase(enum.IntEnum):
    """The kind of state a row shows. The values are the codes ``states``
    returns in its ``phase`` array (0 for an invalid row)."""

    INVALID = 0
    COMPRESSED_LIQUID = 1
    SATURATED_LIQUID = 2
    SATURATED_MIXTURE = 3
    SATURATED_VAPOUR = 4
    SUPERHEATED_VAPOUR = 5
    SUPERCRITICAL = 6
    DRY_AIR = 7
    MOIST_AIR = 8
    SATURATED_AIR = 9
    IDEAL_GAS = 10


class Reason(enum.IntEnum):
    """Why a row is invalid, as a kind; the ``reason`` text says it in full.
    The values are the codes ``states`` returns in its ``reason`` array (0
    for a valid row)."""

    NONE = 0
    NOT_A_NUMBER = 1
    OUT_OF_RANGE = 2
    NOT_FIXED = 3
    NO_STATE = 4
    TOO_WIDE = 5
    UNSOLVED = 6
    MALFORMED = 7


class InvalidState(ValueError):
    """A state the table shows as "Invalid". ``reason`` is the reason props
    prints for it, ``code`` its kind (a Reason), ``texts`` the row's cells.
    From ``cycle``, ``leg`` names where the cycle stopped ("state 2, the
    compressor exit", or the input at fault), the message is "leg: reason",
    and ``states`` holds the states found before it; elsewhere ``leg`` is
    None and ``states`` empty."""

    def __init__(self, reason: str, code: Reason, texts: Mapping[str, str], leg: Optional[str] = None,
                 states: Sequence["State"] = ()):
        super().__init__(reason if leg is None else f"{leg}: {reason}")
        self.reason = reason
        self.code = code
        self.texts = dict(texts)
        self.leg = leg
        self.states = list(states)


class State(Mapping[str, float]):
    """One state: every column of the substance's table as an attribute (a
    float in the chosen unit system, NaN where the row shows no value, such
    as the quality of a superheated vapour), ``phase`` (a Phase),
    ``phase_words`` (props' words for it), ``texts`` (each cell exactly as
    the table prints it, blanks included) and ``units``. Immutable; reads as
    a mapping of column names to values, so ``dict(s)`` gives them all.

    The properties beyond the columns are attributes too, by their names
    (rho, cv, cp, gamma, w, muJT, kappa, beta, mu, k, Pr, nu, alpha, sigma;
    a name that is already a column, as Gas's cp and Pr, with "_further"
    added): a float in the unit system, or None where the state has none,
    ``absent`` saying why. They are not among the mapping's columns, and
    are computed the first time one is read."""

    __slots__ = ("_substance", "_units", "_names", "_values", "_texts", "_phase", "_phase_words", "_further_keys",
                 "_further_source", "_further_items", "_label")

    def __init__(self, substance: str, units: str, names: Tuple[Tuple[str, str], ...], values: Tuple[float, ...],
                 texts: Dict[str, str], phase: Phase, phase_words: str, further_keys: Tuple[str, ...] = (),
                 further: Optional[Callable[[], Tuple[Tuple[Optional[float], Optional[str], str], ...]]] = None,
                 label: Optional[str] = None):
        # The parts as the row gives them: the columns (name, unit), a float
        # a column (NaN where the row shows none), the texts by column.
        set_ = object.__setattr__
        set_(self, "_substance", substance)
        set_(self, "_units", units)
        set_(self, "_names", names)
        set_(self, "_values", values)
        set_(self, "_texts", texts)
        set_(self, "_phase", phase)
        set_(self, "_phase_words", phase_words)
        # The names of the properties beyond the columns, and what gives
        # (value or None, why absent or None, unit) of each, once asked.
        set_(self, "_further_keys", further_keys)
        set_(self, "_further_source", further)
        set_(self, "_further_items", None)
        # A cycle's state: its label round the cycle ("1", "2a"); else None.
        set_(self, "_label", label)

    def _further(self) -> Tuple[Tuple[str, Optional[float], Optional[str], str], ...]:
        """(name, value or None, why absent or None, unit) of each property
        beyond the columns, computed on first use."""
        items = object.__getattribute__(self, "_further_items")
        if items is None:
            source = object.__getattribute__(self, "_further_source")
            keys = object.__getattribute__(self, "_further_keys")
            items = tuple((k,) + item for k, item in zip(keys, source())) if source is not None else ()
            object.__setattr__(self, "_further_items", items)
        return items

    # The columns, and the properties beyond them, as attributes.
    def __getattr__(self, name: str) -> Any:
        for i, (n, _) in enumerate(object.__getattribute__(self, "_names")):
            if n == name:
                return object.__getattribute__(self, "_values")[i]
        if name in object.__getattribute__(self, "_further_keys"):
            for n, value, _, _ in self._further():
                if n == name:
                    return value
        raise AttributeError(f"a {object.__getattribute__(self, '_substance')} state has no {name!r}")

    def __setattr__(self, name: str, value: Any) -> None:
        raise AttributeError("a State cannot be changed")

    def __delattr__(self, name: str) -> None:
        raise AttributeError("a State cannot be changed")

    def __dir__(self) -> List[str]:
        return sorted(set(super().__dir__()) | {n for n, _ in self._names} | set(self._further_keys))

    # Mapping: column name -> value.
    def __getitem__(self, name: str) -> float:
        for i, (n, _) in enumerate(self._names):
            if n == name:
                return self._values[i]
        raise KeyError(name)

    def __iter__(self) -> Iterator[str]:
        return (n for n, _ in self._names)

    def __len__(self) -> int:
        return len(self._names)

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, State):
            return NotImplemented
        return (self._substance, self._units, self._names, self._texts, self._phase) == (
            other._substance, other._units, other._names, other._texts, other._phase) and all(
            a == b or (math.isnan(a) and math.isnan(b)) for a, b in zip(self._values, other._values))

    def __hash__(self) -> int:
        return hash((self._substance, self._units, tuple(self._texts.values()), self._phase))

    @property
    def substance(self) -> str:
        """The substance, by the name props prints ("R134a")."""
        return self._substance

    @property
    def units(self) -> str:
        """The unit system of the values: "SI", "English" or "SI-base"."""
        return self._units

    @property
    def label(self) -> Optional[str]:
        """A cycle's state: its label round the cycle ("1", "2", ...), as
        ``props cycle`` prints it; None for any other state. The label
        names the state and is no part of it: two states equal each other
        whatever their labels."""
        return self._label

    @property
    def phase(self) -> Phase:
        return self._phase

    @property
    def phase_words(self) -> str:
        return self._phase_words

    @property
    def texts(self) -> Dict[str, str]:
        """Each cell exactly as the table prints it (untrimmed)."""
        return dict(self._texts)

    @property
    def unit_labels(self) -> Dict[str, str]:
        """The unit of each column in the state's unit system ("Deg C")."""
        return {n: u for n, u in self._names}

    @property
    def further(self) -> Dict[str, Optional[float]]:
        """The properties beyond the columns, by name: a float in the unit
        system, None where the state has none."""
        return {n: value for n, value, _, _ in self._further()}

    @property
    def absent(self) -> Dict[str, str]:
        """Why each property beyond the columns that the state has not is
        absent: "undefined for a liquid-vapour mixture", or the correlation
        that is not built."""
        return {n: why for n, value, why, _ in self._further() if value is None}

    @property
    def further_units(self) -> Dict[str, str]:
        """The unit of each property beyond the columns ("-" for none)."""
        return {n: unit for n, _, _, unit in self._further()}

    def as_dict(self) -> Dict[str, Any]:
        """The values, with the phase, as a plain dict."""
        d: Dict[str, Any] = dict(self)
        d["phase"] = self._phase
        return d

    def __repr__(self) -> str:
        cells = ", ".join(f"{n}={self._texts[n].strip() or '-'}" for n, _ in self._names)
        at = f" state {self._label}" if self._label is not None else ""
        return f"<State {self._substance}{at} ({self._units}): {cells}; {self._phase_words}>"

    def _repr_html_(self) -> str:
        import html

        head = "".join(f"<th>{html.escape(n)}<br><small>{html.escape(u)}</small></th>" for n, u in self._names)
        row = "".join(f"<td>{html.escape(self._texts[n].strip())}</td>" for n, _ in self._names)
        return (f"<table><caption>{html.escape(self._substance)}: {html.escape(self._phase_words)}</caption>"
                f"<tr>{head}</tr><tr>{row}</tr></table>")


# ---------------------------------------------------------------------------
# Arguments


def _check_text(what: str, value: Any) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{what} is a text, not {type(value).__name__}")
    return value


def _text_of(name: str, value: Any) -> str:
    """A number or a text given by keyword, as the row reads it."""
    if isinstance(value, str):
        return value
    if isinstance(value, bool) or not isinstance(value, (int, float)) and not hasattr(value, "__float__"):
        raise TypeError(f"{name} is a number or a text, not {type(value).__name__}")
    return _core.value_text(value)


def _split(kwargs: Dict[str, Any]) -> Tuple[List[Tuple[str, str]], List[Tuple[str, Any]]]:
    """The keywords as the substance's options and its named values."""
    options, values = [], []
    for name, value in kwargs.items():
        if name in _OPTIONS:
            options.append((name, _text_of(name, value)))
        else:
            values.append((name, value))
    return options, values


class _Opened:
    """A substance opened with its units and options, with its columns as
    the states built from it name them."""

    __slots__ = ("sub", "name", "columns", "keys", "further_keys")

    def __init__(self, sub: "_core.Substance"):
        self.sub = sub
        self.name = sub.name
        self.columns = tuple(sub.columns)
        self.keys = tuple(n for n, _ in self.columns)
        # The properties beyond the columns, a name that is already a column
        # (Gas's cp and Pr) with "_further" added, as props names them.
        self.further_keys = tuple(n + "_further" if n in self.keys else n for n in _FURTHER_NAMES)


# The substances opened so far, by the arguments they were opened with. A
# substance and its solver change nothing as they solve, so one serves every
# later call with the same arguments, from any thread, and a call does not
# pay for building the solver again. Bounded: emptied when full.
_OPENED: Dict[Tuple[str, str, Tuple[Tuple[str, str], ...]], _Opened] = {}
_OPENED_MOST = 64


def _opened(substance: Any, units: Any, options: List[Tuple[str, str]]) -> _Opened:
    key = (_check_text("the substance", substance), _check_text("units", units), tuple(options))
    found = _OPENED.get(key)
    if found is None:
        found = _Opened(_core.Substance(key[0], key[1], options))
        if len(_OPENED) >= _OPENED_MOST:
            _OPENED.clear()
        _OPENED[key] = found
    return found


def _open(substance: Any, units: Any, options: List[Tuple[str, str]]) -> "_core.Substance":
    return _opened(substance, units, options).sub


# The unit systems by the names props prints them.
_UNIT_NAMES = {"si": "SI", "english": "English", "si-base": "SI-base"}

# The phases by their codes (0 to 10, in order).
_PHASES = tuple(Phase)


def _state_of(opened: _Opened, units: str, row: tuple,
              further: Optional[Callable[[], tuple]] = None) -> State:
    valid, texts, values, kind, refusal, phase_words, reason = row
    if not valid:
        raise InvalidState(reason, Reason(refusal), dict(zip(opened.keys, texts)))
    source = None
    if further is not None:
        english = units.lower() == "english"

        def source() -> tuple:
            return tuple((value, why, english_unit if english else si_unit)
                         for (_, si_unit, english_unit), (value, why) in zip(_FURTHER, further()))
    return State(opened.name, _UNIT_NAMES[units.lower()], opened.columns, values, dict(zip(opened.keys, texts)),
                 _PHASES[kind], phase_words, opened.further_keys, source)


# ---------------------------------------------------------------------------
# One state


def state(substance: str, units: str = _UNITS_DEFAULT, **values: Any) -> State:
    """The state of a substance from two named values (one for Gas), exactly
    as the table and ``props`` give it.

    Names and pairs are those of ``props``, in any case:

    * R134a, R12, Steam: T, P, v, u, h, s, x (Q for x; D or rho for a
      density, taken as v = 1/D). Any two, with T or P, or two of h, s, u, v
      (or x with one of them).
    * Psych: Tdb, Twb, Tdp, RH (%), W, h, v, any two that fix the air;
      option ``pressure`` (the barometric pressure, kPa or psia).
    * Gas: one of T, h, u, s0, Pr, vr; options ``gas`` ("Air" by default, N2,
      O2, H2, CO, CO2, H2O, Ar, He, CH4) and ``basis`` ("mass" or "mole").

    Units (``units=``): "SI" (Deg C, MPa, m3/kg, kJ/kg, kJ/kg-K), "English"
    (Deg F, psia, ft3/lbm, Btu/lbm, Btu/lbm-R) or "SI-base" (K, Pa, m3/kg,
    J/kg, J/kg-K; not Psych). A value is a number in those units or a text
    with its own unit: ``T="300K"``, ``P="1bar"``, ``h="250kJ/kg"``.

    Examples::

        state("R134a", T=25, x=1)
        state("Steam", P=1, h=3000, units="SI")
        state("Psych", Tdb=25, RH=50, pressure=101.325)
        state("Gas", gas="CO2", basis="mole", T=1000)

    Raises InvalidState (a ValueError) for a state the table shows as
    "Invalid", with props' reason; ValueError for an unknown substance,
    property, option or unit, or the wrong number of values; TypeError for
    a value that is neither a number nor a text.
    """
    options, named = _split(values)
    opened = _opened(substance, units, options)
    # The properties beyond the columns are solved again from the same
    # values, only if one is read: the row alone is what most calls need.
    return _state_of(opened, units, opened.sub.state(named), lambda: opened.sub.further(named))


# ---------------------------------------------------------------------------
# Many states


def _as_column(name: str, value: Any):
    import numpy as np

    if isinstance(value, str):
        return None
    if isinstance(value, bool) or isinstance(value, (bytes, dict, set)):
        raise TypeError(f"the values of {name} are numbers, not {type(value).__name__}")
    try:
        a = np.asarray(value)
    except Exception as e:  # a ragged list, say
        raise TypeError(f"the values of {name} are not an array of numbers: {e}") from None
    if a.dtype == bool or not (np.issubdtype(a.dtype, np.number)):
        raise TypeError(f"the values of {name} are numbers, not {a.dtype}")
    if np.iscomplexobj(a):
        raise TypeError(f"the values of {name} are real numbers")
    return a


def _data_frame(columns: Dict[str, Any]) -> Any:
    """The columns as a pandas DataFrame; pandas is needed only here."""
    try:
        import pandas as pd
    except ImportError:
        raise ImportError("frame=True needs pandas, which is not installed") from None
    return pd.DataFrame(columns)


def _further_list(properties: Any) -> List[str]:
    """The properties asked for beyond the columns: "all", a text of
    comma-separated names, or a list of names."""
    if properties is None:
        return []
    if isinstance(properties, str):
        if properties.strip() == "all":
            return list(_FURTHER_NAMES)
        properties = [p.strip() for p in properties.split(",")]
    names = list(properties)
    for name in names:
        if not isinstance(name, str) or name not in _FURTHER_NAMES:
            raise ValueError(f"unknown property {name!r} (the properties are {', '.join(_FURTHER_NAMES)}, or all)")
    if len(set(names)) != len(names):
        raise ValueError("a property is asked for twice")
    return names


def states(substance: str, units: str = _UNITS_DEFAULT, jobs: int = 1, frame: bool = False,
           properties: Any = None, **values: Any) -> Union[Dict[str, Any], Any]:
    """Many states at once: the names and options of ``state``, each value a
    numpy array (or a list, or one number or text for every state); the
    arrays broadcast against each other as numpy broadcasts them.

    Returns a dict of numpy arrays of the broadcast shape: one float array
    per column (NaN where a row shows no value, and across an invalid row),
    ``phase`` (uint8 codes of Phase; 0 for an invalid row), ``valid`` (bool)
    and ``reason`` (uint8 codes of Reason; 0 for a valid row). An invalid row
    never raises. ``frame=True`` gives a pandas DataFrame of the same
    columns instead (pandas must be installed; nothing else needs it).

    ``properties=`` adds the properties beyond the columns ("all", "rho,cp"
    or a list of names): a float array each, in the unit system, NaN where
    the state has none (``state`` gives the reason, in ``absent``); a name
    that is already a column (Gas's cp and Pr) gets "_further" added.

    The rows are solved in C++ without the interpreter lock; ``jobs=N``
    splits them over N threads, with the same result for every N.
    """
    import numpy as np

    if isinstance(jobs, bool) or not isinstance(jobs, int):
        raise TypeError("jobs is a whole number")
    if not 1 <= jobs <= 4096:
        raise ValueError("jobs must be 1 to 4096")
    further = _further_list(properties)
    options, named = _split(values)
    sub = _open(substance, units, options)
    columns = [(name, _as_column(name, v)) for name, v in named]
    arrays = [a for _, a in columns if a is not None]
    shape = np.broadcast_shapes(*(a.shape for a in arrays)) if arrays else ()
    count = int(np.prod(shape)) if shape else 1
    inputs = []
    for (name, a), (_, given) in zip(columns, named):
        if a is None:
            inputs.append((name, None, sub.constant_text(name, given)))
        elif a.size == 1:
            inputs.append((name, np.ascontiguousarray(a, dtype=np.float64).reshape(1), ""))
        else:
            b = np.broadcast_to(a, shape).astype(np.float64, copy=False).ravel()
            inputs.append((name, b, ""))
    result = sub.many(inputs, count, jobs, further)
    if shape != (count,):
        result = {k: v.reshape(shape) for k, v in result.items()}
    if frame:
        return _data_frame({k: v.ravel() for k, v in result.items()})
    return result


# ---------------------------------------------------------------------------
# Tables and charts


def table(substance: str, kind: str, start: Any, stop: Any, step: Any, at: Optional[Mapping[str, Any]] = None,
          units: str = _UNITS_DEFAULT, frame: bool = False, **options: Any) -> Union[Dict[str, Any], Any]:
    """A textbook table, as ``props --table`` builds it: ``kind`` is
    "saturation-T", "saturation-P", "superheated" or "compressed-liquid" for
    R134a, R12 and Steam, "saturation" for Psych, "gas" for Gas; the rows
    step from ``start`` to ``stop`` by ``step``. A superheated or
    compressed-liquid table is along ``at={"P": 1}`` (or ``{"T": ...}``).

    Returns a dict of numpy float arrays, one per column of the table (NaN
    where a row shows none), with ``valid`` (bool), ``reason`` (codes of
    Reason), ``phase`` (codes of Phase; not for the saturation tables of a
    fluid, whose rows are two states each) and ``texts`` (a dict of
    lists of the cells as printed); a DataFrame with ``frame=True``. Rows
    left out (a saturation table past the critical point) are said in a
    warning, as props says them on its error stream.
    """
    import numpy as np

    opts, extra = _split(options)
    if extra:
        raise TypeError(f"table() has no keyword {extra[0][0]!r}")
    sub = _open(substance, units, opts)
    at_text = ""
    if at is not None:
        if not isinstance(at, Mapping) or len(at) != 1:
            raise TypeError("at is one named value, {'P': 1}")
        (name, value), = at.items()
        at_text = f"{name}={_core.value_text(value)}"
    columns, rows, note = sub.table(_check_text("kind", kind), _text_of("start", start), _text_of("stop", stop),
                                    _text_of("step", step), at_text)
    if note:
        warnings.warn(note, stacklevel=2)
    out: Dict[str, Any] = {}
    for i, (name, _) in enumerate(columns):
        out[name] = np.array([math.nan if r[2][i] is None or not r[0] and i > 0 else r[2][i] for r in rows],
                             dtype=np.float64)
    out["valid"] = np.array([r[0] for r in rows], dtype=bool)
    # A row of a saturation table is two states, the liquid and the vapour:
    # it has no one phase, and such a table has no phase column.
    if not any(r[0] and r[3] == Phase.INVALID for r in rows):
        out["phase"] = np.array([r[3] for r in rows], dtype=np.uint8)
    out["reason"] = np.array([r[4] for r in rows], dtype=np.uint8)
    if frame:
        return _data_frame(out)
    out["texts"] = {name: [r[1][i] for r in rows] for i, (name, _) in enumerate(columns)}
    return out


def _states_text(given: Any) -> str:
    """States as a batch reads them: a text as it stands, or each mapping of
    named values as a line NAME,VALUE,NAME,VALUE."""
    if isinstance(given, str):
        return given
    lines = []
    for s in given:
        if not isinstance(s, Mapping):
            raise TypeError("states is a text, or a list of dicts of named values such as {'T': 25, 'x': 1}")
        lines.append(",".join(f"{k},{_core.value_text(v)}" for k, v in s.items()))
    return "\n".join(lines) + "\n"


def chart(substance: str, kind: Optional[str] = None, states: Any = None, cycle: bool = False,
          path: Union[str, "os.PathLike[str]", None] = None, units: str = _UNITS_DEFAULT,
          xlim: Optional[Tuple[float, float]] = None, ylim: Optional[Tuple[float, float]] = None,
          data: Union[str, "os.PathLike[str]", None] = None, **options: Any) -> str:
    """Writes the picture ``props chart`` writes: the p-h ("ph", the
    default), T-s ("ts"), h-s ("hs") or p-v ("pv") chart of a fluid, or the
    psychrometric chart ("psych") of Psych, to ``path`` (.png, .svg or
    .pdf). ``states`` (a list of dicts of named values, ``{"T": 25,
    "x": 1}``, or a batch's text) are drawn as numbered circles with a
    legend; ``cycle=True`` joins them in order along their paths. ``xlim``
    and ``ylim`` set the window, ``data`` also writes what is drawn as CSV.

    Returns the path written. Raises ValueError where props refuses the
    request; states that are invalid are listed as such in the legend, with
    a warning.
    """
    opts, extra = _split(options)
    if extra:
        raise TypeError(f"chart() has no keyword {extra[0][0]!r}")
    if path is None:
        raise ValueError("where to? give path='FILE.png', '.svg' or '.pdf'")
    args = [_check_text("the substance", substance), "--units", _check_text("units", units), "-o", os.fspath(path)]
    if kind is not None:
        args += ["--type", _check_text("kind", kind)]
    for name, text in opts:
        args += [f"--{name}", text]
    text = ""
    if states is not None:
        text = _states_text(states)
        args += ["--states", "-"]
    if cycle:
        args.append("--cycle")
    for name, lim in (("--xlim", xlim), ("--ylim", ylim)):
        if lim is not None:
            a, b = lim
            args += [name, f"{_core.value_text(a)},{_core.value_text(b)}"]
    if data is not None:
        args += ["--data", os.fspath(data)]
    status, err = _core.run_chart(args, text)
    message = err.strip().removeprefix("props: ")
    if status == 2:
        raise ValueError(message or "props chart refused the request")
    if status == 1:
        warnings.warn("some states are invalid and are listed as such in the legend" +
                      (f": {message}" if message else ""), stacklevel=2)
    return os.fspath(path)


# ---------------------------------------------------------------------------
# Cycles


class Cycle:
    """A cycle found from its defining numbers: ``states`` (its states in
    order round the cycle, each a State with its ``label``), ``results``
    (name -> float: heats, works, COP or efficiency, ...), ``result_units``
    (name -> unit, "" for a ratio) and ``meanings`` (name -> what it is, in
    words); ``kind``, ``fluid`` and ``units`` as given. The numbers are
    those ``props cycle`` prints for the same options. Immutable; shows as
    its two tables, the states and the results, in a notebook."""

    __slots__ = ("_kind", "_fluid", "_units", "_columns", "_states", "_results")

    def __init__(self, kind: str, fluid: str, units: str, columns: Tuple[Tuple[str, str], ...],
                 states: Tuple[State, ...], results: Tuple[Tuple[str, float, str, str], ...]):
        set_ = object.__setattr__
        set_(self, "_kind", kind)
        set_(self, "_fluid", fluid)
        set_(self, "_units", units)
        set_(self, "_columns", columns)
        set_(self, "_states", states)
        # (name, value, unit, meaning) of each result, in props' order.
        set_(self, "_results", results)

    def __setattr__(self, name: str, value: Any) -> None:
        raise AttributeError("a Cycle cannot be changed")

    def __delattr__(self, name: str) -> None:
        raise AttributeError("a Cycle cannot be changed")

    @property
    def kind(self) -> str:
        """"vcr", "rankine" or "brayton"."""
        return self._kind

    @property
    def fluid(self) -> str:
        """The working fluid as props names it: "R134a", "Steam", "Gas (Air)"."""
        return self._fluid

    @property
    def units(self) -> str:
        """The unit system of every number: "SI" or "English"."""
        return self._units

    @property
    def states(self) -> List[State]:
        """The states in order round the cycle; ``labels`` names them."""
        return list(self._states)

    @property
    def labels(self) -> List[str]:
        return [st.label for st in self._states]

    @property
    def results(self) -> Dict[str, float]:
        return {n: v for n, v, _, _ in self._results}

    @property
    def result_units(self) -> Dict[str, str]:
        return {n: u for n, _, u, _ in self._results}

    @property
    def meanings(self) -> Dict[str, str]:
        return {n: m for n, _, _, m in self._results}

    def __repr__(self) -> str:
        head = ["state"] + [n for n, _ in self._columns]
        rows = [[st.label or ""] + [st.texts[n].strip() for n, _ in self._columns] + [st.phase_words]
                for st in self._states]
        widths = [max(len(r[i]) for r in [head + [""]] + rows) for i in range(len(head) + 1)]
        line = lambda cells: "  ".join(c.rjust(w) for c, w in zip(cells, widths)).rstrip()
        out = [f"<Cycle {self._kind} of {self._fluid} ({self._units})", line(head + [""]),
               line([""] + [u for _, u in self._columns] + [""])]
        out += [line(r) for r in rows]
        out.append("")
        out += [f" {n:<20} {v:>12.5g} {u:<8} {m}".rstrip() for n, v, u, m in self._results]
        return "\n".join(out) + ">"

    def _repr_html_(self) -> str:
        import html

        e = html.escape
        head = "<th>state</th>" + "".join(f"<th>{e(n)}<br><small>{e(u)}</small></th>" for n, u in self._columns)
        rows = "".join("<tr><td>" + e(st.label or "") + "</td>" +
                       "".join(f"<td>{e(st.texts[n].strip())}</td>" for n, _ in self._columns) +
                       f"<td>{e(st.phase_words)}</td></tr>" for st in self._states)
        results = "".join(f"<tr><td>{e(n)}</td><td>{v:.5g}</td><td>{e(u)}</td><td>{e(m)}</td></tr>"
                          for n, v, u, m in self._results)
        return (f"<table><caption>{e(_CYCLE_TITLES[self._kind])} of {e(self._fluid)}, {e(self._units)} units"
                f"</caption><tr>{head}<th></th></tr>{rows}</table>"
                f"<table><tr><th>result</th><th>value</th><th>unit</th><th>meaning</th></tr>{results}</table>")


_CYCLE_TITLES = {"vcr": "Vapour-compression cycle", "rankine": "Rankine cycle", "brayton": "Brayton cycle"}


def cycle(kind: str, fluid: Optional[str] = None, units: str = _UNITS_DEFAULT, gas: Optional[str] = None,
          **options: Any) -> Cycle:
    """A vapour-compression ("vcr"), Rankine ("rankine") or Brayton
    ("brayton") cycle from its defining numbers, as ``props cycle`` finds
    it: every state as the fluid's table shows it, and the heats, works,
    COP or efficiency.

    The options are those of ``props cycle`` with "_" for "-"; each value
    is a number in the unit system (``units="SI"`` or "English": Deg C or F,
    K or R for Gas; MPa or psia; temperature differences in K or R;
    efficiencies from 0 to 1) or a text with its own unit, read as props
    reads it (``"75kPa"``, ``"300K"``, ``"85%"``, ``"3ton"``, ``"180kg/h"``).
    None leaves an option out.

    * vcr (R134a by default, or any fluid of the T, P, v, u, h, s, x
      table): evaporator_T or evaporator_P; condenser_T or condenser_P, or
      gas_cooler_P with gas_cooler_T; superheat, subcooling,
      compressor_efficiency, exchanger_effectiveness; capacity or mass_flow.
    * rankine (Steam by default): boiler_P, turbine_inlet_T; condenser_P or
      condenser_T; pump_efficiency, turbine_efficiency; reheat_P with
      reheat_T; heater_P; mass_flow.
    * brayton (Gas, air by default, ``gas=`` for another; or a fluid such
      as DryAir): inlet_T, inlet_P, pressure_ratio, turbine_inlet_T;
      compressor_efficiency, turbine_efficiency,
      regenerator_effectiveness; mass_flow.

    Examples::

        cycle("vcr", fluid="R134a", evaporator_P=0.14, condenser_P=0.8, mass_flow=0.05)
        cycle("rankine", boiler_P=3, turbine_inlet_T=350, condenser_P="75kPa")
        cycle("brayton", inlet_T=300, inlet_P="100kPa", pressure_ratio=8, turbine_inlet_T=1300)

    Raises InvalidState when a state of the cycle does not exist or the
    numbers make no cycle (``leg`` names where it stopped, ``reason`` why,
    in the row's words, ``states`` the states found before; ``code`` is
    NO_STATE and ``texts`` empty, the state having no row); ValueError for an unknown cycle,
    option, fluid or unit, or options that do not fix the cycle (props'
    usage errors); TypeError for a value that is neither a number nor a
    text.
    """
    kind = _check_text("the cycle", kind)
    fluid_name = "" if fluid is None else _check_text("fluid", fluid)
    gas_name = "" if gas is None else _check_text("gas", gas)
    units = _check_text("units", units)
    ok, leg, problem, fluid_label, substance, columns, rows, results = _core.run_cycle(
        kind, fluid_name, gas_name, units, list(options.items()))
    units_name = _UNIT_NAMES[units.lower()]
    columns = tuple(columns)
    keys = tuple(n for n, _ in columns)
    # The states found, in order; a cycle names the one it could not find
    # by its leg and reason, in words, and keeps no row of it.
    found = [State(substance, units_name, columns, values, dict(zip(keys, texts)), _PHASES[phase], phase_words,
                   label=label)
             for label, valid, texts, values, phase, phase_words in rows if valid]
    if not ok:
        raise InvalidState(problem, Reason.NO_STATE, {}, leg=leg, states=found)
    return Cycle(kind.lower(), fluid_label, units_name, columns, tuple(found), tuple(tuple(r) for r in results))


def substances() -> Dict[str, List[str]]:
    """The substances by the names props prints, each with the other names
    it is known by."""
    return {name: _core.aliases(name) for name in _core.substance_names()}
