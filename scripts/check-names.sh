#!/usr/bin/env bash
# Fails when a name borrowed from another engine's scripting interface comes back into the code.
# Our stand-in engine and framework name their parts in their own words.
set -euo pipefail
cd "$(dirname "$0")/.."

borrowed=(
  AddComponent GetComponent GetComponents GetComponentInParent GetComponentInChildren
  GetComponentsInChildren SetActive activeSelf activeInHierarchy isActiveAndEnabled Untagged
  FindWithTag LoadSceneAsync SetActiveScene deltaTime fixedDeltaTime unscaledDeltaTime
  lossyScale eulerAngles TransformPoint InverseTransformPoint HasKey GetString SetString
  GetFloat SetFloat GetInt SetInt DeleteKey DeleteAll SendMessage CallStatic AndroidPlayer
  IPhonePlayer
)

pattern="\\b($(IFS='|'; echo "${borrowed[*]}"))\\b"
dirs=()
for d in src apps tests bench hosts; do [ -d "$d" ] && dirs+=("$d"); done
if grep -rnE "$pattern" "${dirs[@]}"; then
  echo "check-names: the lines above use borrowed engine names; name the part in our own words" >&2
  exit 1
fi
echo "check-names: no borrowed engine names"
