<path d="M 12 27 L 20 27" stroke="#ffffff" stroke-width="0.8" opacity="0.6"/>
