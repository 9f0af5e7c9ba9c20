# Type stubs of thermotables, for editors and type checkers.
import enum
import os
from typing import Any, Dict, Iterator, List, Mapping, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

class Phase(enum.IntEnum):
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
    NONE = 0
    NOT_A_NUMBER = 1
    OUT_OF_RANGE = 2
    NOT_FIXED = 3
    NO_STATE = 4
    TOO_WIDE = 5
    UNSOLVED = 6
    MALFORMED = 7

class InvalidState(ValueError):
    reason: str
    code: Reason
    texts: Dict[str, str]
    leg: Optional[str]
    states: List[State]
    def __init__(self, reason: str, code: Reason, texts: Mapping[str, str], leg: Optional[str] = ...,
                 states: Sequence[State] = ...) -> None: ...

class State(Mapping[str, float]):
    # Columns: T, P, v, u, h, s, x (R134a, R12, Steam); Tdb, Twb, Tdp, RH,
    # W, h, v (Psych); T, h, u, s0, Pr, vr, cp (Gas).
    # Also the properties beyond the columns (rho, cv, cp, gamma, w, muJT,
    # kappa, beta, mu, k, Pr, nu, alpha, sigma): a float, or None.
    def __getattr__(self, name: str) -> Any: ...
    def __getitem__(self, name: str) -> float: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...
    @property
    def substance(self) -> str: ...
    @property
    def units(self) -> str: ...
    @property
    def label(self) -> Optional[str]: ...
    @property
    def phase(self) -> Phase: ...
    @property
    def phase_words(self) -> str: ...
    @property
    def texts(self) -> Dict[str, str]: ...
    @property
    def unit_labels(self) -> Dict[str, str]: ...
    @property
    def further(self) -> Dict[str, Optional[float]]: ...
    @property
    def absent(self) -> Dict[str, str]: ...
    @property
    def further_units(self) -> Dict[str, str]: ...
    def as_dict(self) -> Dict[str, Any]: ...

_Value = Union[float, int, str]
_Values = Union[float, int, str, npt.ArrayLike]

def state(substance: str, units: str = ..., **values: _Value) -> State: ...
def states(substance: str, units: str = ..., jobs: int = ..., frame: bool = ...,
           properties: Union[str, List[str], None] = ..., **values: _Values) -> Dict[str, np.ndarray]: ...
def table(substance: str, kind: str, start: _Value, stop: _Value, step: _Value,
          at: Optional[Mapping[str, _Value]] = ..., units: str = ..., frame: bool = ...,
          **options: _Value) -> Dict[str, Any]: ...
def chart(substance: str, kind: Optional[str] = ..., states: Any = ..., cycle: bool = ...,
          path: Union[str, os.PathLike[str], None] = ..., units: str = ...,
          xlim: Optional[Tuple[float, float]] = ..., ylim: Optional[Tuple[float, float]] = ...,
          data: Union[str, os.PathLike[str], None] = ..., **options: _Value) -> str: ...
class Cycle:
    @property
    def kind(self) -> str: ...
    @property
    def fluid(self) -> str: ...
    @property
    def units(self) -> str: ...
    @property
    def states(self) -> List[State]: ...
    @property
    def labels(self) -> List[str]: ...
    @property
    def results(self) -> Dict[str, float]: ...
    @property
    def result_units(self) -> Dict[str, str]: ...
    @property
    def meanings(self) -> Dict[str, str]: ...
    def _repr_html_(self) -> str: ...

def cycle(kind: str, fluid: Optional[str] = ..., units: str = ..., gas: Optional[str] = ...,
          **options: Optional[_Value]) -> Cycle: ...
def substances() -> Dict[str, List[str]]: ...
