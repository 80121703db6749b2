<g fill="#8fd0ff" fill-opacity="0.6" stroke="#eaf7ff"><circle cx="16" cy="30" r="8"/><circle cx="36" cy="18" r="10"/><circle cx="52" cy="32" r="6"/></g><circle cx="44" cy="38" r="5" fill="#3d3d4f"/>
